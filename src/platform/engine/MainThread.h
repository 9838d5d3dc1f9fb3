#pragma once
// Work handed to the main thread from any thread (an SDK's callback thread, the Android
// user-interface thread). Posted work runs on the main thread once per frame, at the start of
// the frame right after input is read and before the fixed steps, in the order it was posted;
// work posted while the queue runs waits for the next frame. Game logic and the stored
// settings are then touched only on the main thread.
#include <functional>

namespace engine {

class MainThread {
 public:
  // Thread-safe; an empty function is ignored. Work still queued when the world ends is
  // dropped.
  static void Post(std::function<void()> work);
  // True on the thread that runs the frame loop (the one that made the current world).
  static bool IsMainThread();
};

}  // namespace engine
