#include "core/CoroutineRunner.h"

#include "platform/engine/Log.h"

namespace {
void Execute(const CoroutineRunner::Action& action) {
  if (!action) {
    engine::Log::Error("CoroutineRunner: deferred action is empty");
    return;
  }
  action();
}
}  // namespace

void CoroutineRunner::WaitForFixedUpdateAndExecute(Action action) {
  StartRoutine(AfterFixedStep(std::move(action)));
}

void CoroutineRunner::WaitTillFrameEndAndExecute(Action action) {
  StartRoutine(AtFrameEnd(std::move(action)));
}

void CoroutineRunner::WaitForUpdateAndExecute(Action action) {
  StartRoutine(AfterOneFrame(std::move(action)));
}

void CoroutineRunner::WaitForRealTimeDelayAndExecute(Action action, float delay) {
  StartRoutine(AfterRealTime(std::move(action), delay));
}

engine::Routine CoroutineRunner::AfterFixedStep(Action action) {
  // 1. Wait for the next fixed step.
  co_await engine::NextFixedStep{};
  // 2. Run the action.
  Execute(action);
}

engine::Routine CoroutineRunner::AtFrameEnd(Action action) {
  // 1. Wait for the end of the frame.
  co_await engine::EndOfFrame{};
  // 2. Run the action.
  Execute(action);
}

engine::Routine CoroutineRunner::AfterOneFrame(Action action) {
  // 1. Wait one frame.
  co_await engine::NextFrame{};
  // 2. Run the action.
  Execute(action);
}

engine::Routine CoroutineRunner::AfterRealTime(Action action, float delay) {
  // 1. Wait `delay` seconds of real time.
  co_await engine::WaitRealSeconds(delay);
  // 2. Run the action.
  Execute(action);
}
