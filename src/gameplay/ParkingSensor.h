#pragma once
// Parking sensors of the driven vehicle: while it reverses, or whenever it is near the marker it
// makes for, rays from its bumpers look for the nearest obstacle behind (and, near the marker,
// in front). Within 3 m a beep sounds that quickens as the obstacle closes in, becoming a
// steady tone at the last 0.4 m, and a bar on screen fills and turns from green through yellow
// to red. The beep plays through the vehicles' mixer group, which carries the effect volume.
// Switched off in the settings, they stay silent for the level.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/ui/Color.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
}  // namespace engine

class ParkingSensor : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::AudioSource> beeper;
  engine::AudioClipPtr beep;
  engine::Ref<engine::Image> bar;  // its fill shows how close the obstacle is

  static constexpr float kRange = 3;          // metres the sensors see
  static constexpr float kSolidBelow = 0.4f;  // closer than this the beep is a steady tone
  static constexpr float kSlowestBeep = 0.9f, kFastestBeep = 0.08f;  // seconds between beeps
  static constexpr float kNearTarget = 15;  // metres from the marker at which both ends look

  // Seconds between beeps for an obstacle `metres` away; nothing beyond the range.
  static std::optional<float> BeepInterval(float metres);
  // How full the bar is (0 at the range, 1 at the steady tone) and its colour.
  static float BarFill(float metres);
  static engine::Color BarColor(float metres);

  // The nearest obstacle the sensors see this frame, if any.
  std::optional<float> nearestObstacle() const { return nearest_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Distance from the bumper at `end` (+1 front, -1 back) to the nearest obstacle in range.
  static std::optional<float> Look(engine::SceneObject& vehicle, float halfLength, float halfWidth,
                                   float end);

  std::optional<float> nearest_;
  float sinceBeep_ = 0;
  bool switchedOn_ = true;  // the stored setting, read when the level starts
};
