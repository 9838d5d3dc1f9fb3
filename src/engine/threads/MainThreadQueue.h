#pragma once
// The engine's side of engine::MainThread: the frame loop binds the queue to its thread and
// runs what was posted at its one point of the frame.
#include <cstddef>

namespace engine::main_thread {

// The calling thread becomes the main thread (the world does this when it is made).
void BindToCurrentThread();
// Runs the work posted so far, in order; work posted meanwhile waits for the next call. A
// failing piece of work is logged and the rest still runs. Returns how many pieces ran.
std::size_t RunPending();
// Drops everything still queued (the world ends).
void Clear();

}  // namespace engine::main_thread
