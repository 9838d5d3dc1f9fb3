#pragma once
// Work handed to the main thread from any thread. Posted work runs on the main thread at the
// start of the next frame, right after input is read and before the fixed steps, in the order
// it was posted; work posted while the queue runs waits for the following frame.
#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // True on the thread that runs the frames.
  static bool IsMainThread();
};

}  // namespace engine
