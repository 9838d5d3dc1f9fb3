#pragma once
// The engine's side of MainThread: the world runs the posted work once per frame.
namespace engine {

class MainThreadQueue {
 public:
  // Runs the work posted before this call; must be called on the main thread.
  static void RunPending();
  // Makes the calling thread the main thread (the thread that creates the world).
  static void AdoptCurrentThread();
  // Drops posted work that has not run (a world that ends takes its queue with it).
  static void Clear();
};

}  // namespace engine
