#pragma once
// Game time (scaled), real time and the time scale of the running world.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Game time at this moment of the frame (fixed-step time inside fixed steps).
  static double time();
  // Scaled frame time; the fixed step inside fixed steps.
  static float deltaTime();
  static float unscaledDeltaTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void setTimeScale(float scale);
  static float fixedDeltaTime();
  static uint64_t frameCount();
};

}  // namespace engine
