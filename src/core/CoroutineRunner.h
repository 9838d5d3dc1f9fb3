#pragma once
// Runs an action after a chosen kind of wait, and hosts routines that must outlive scene loads
// (start them on Instance). Lives in the start-up scene; nothing creates it on demand.
#include <functional>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

class CoroutineRunner : public Singleton<CoroutineRunner> {
 public:
  using Action = std::function<void()>;

  // Each call returns at once and starts one independent routine that runs `action` once.
  // An empty action fails, with an error line, when its wait ends.
  void WaitForFixedUpdateAndExecute(Action action);  // after the next fixed step
  void WaitTillFrameEndAndExecute(Action action);    // at the end of this frame
  void WaitForUpdateAndExecute(Action action);       // in the next frame's routine pass
  // After `delay` seconds of real time, which runs on while the game is paused.
  void WaitForRealTimeDelayAndExecute(Action action, float delay);

 private:
  engine::Routine AfterFixedStep(Action action);
  engine::Routine AtFrameEnd(Action action);
  engine::Routine AfterOneFrame(Action action);
  engine::Routine AfterRealTime(Action action, float delay);
};
