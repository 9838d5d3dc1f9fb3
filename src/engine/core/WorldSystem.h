#pragma once
// A subsystem of the world (physics, audio, input, rendering...) that takes part in the frame.

namespace engine {

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnFrameStart() {}             // input is read here
  virtual void OnFixedStep(float /*dt*/) {}  // after the components' fixed steps
  virtual void OnRender() {}                 // after late steps, before the GUI pass
  virtual void OnFrameEnd() {}               // after end-of-frame routines
  virtual void OnScenesUnloading() {}        // before a single load destroys the old scenes
};

}  // namespace engine
