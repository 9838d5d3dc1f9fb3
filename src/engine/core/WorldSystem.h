#pragma once
// A subsystem of the world (physics, audio, the ad network's delivery...) that takes part in
// the frame, at the moments World::Frame (World.cpp) lists.

namespace engine {

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // First in the frame, before work posted to the main thread and the fixed steps. The
  // frame's input was gathered before the frame began.
  virtual void OnFrameStart() {}
  // In each fixed step, after the components' fixed steps.
  virtual void OnFixedStep(float /*dt*/) {}
  // After the end-of-frame routines, before dead objects are freed and scenes load.
  virtual void OnFrameEnd() {}
};

}  // namespace engine
