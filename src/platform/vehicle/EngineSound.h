#pragma once
// The motor hum of a vehicle: a looping clip made in code whose pitch rises with the
// vehicle's speed, sounding while its engine runs, played through a mixer group (the game
// passes the group whose "volume" parameter carries the effect volume).
#include <memory>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace vehicle {

class VehicleDrive;

class EngineSound : public engine::Component {
 public:
  std::shared_ptr<engine::AudioMixerGroup> output;  // set before the sound is created
  float idlePitch = 0.7f;                           // at rest
  float topPitch = 2.0f;                            // at the tuning's top speed
  float volume = 0.5f;

  // The pitch for a speed (m/s, either direction) against a top speed.
  static float PitchFor(float speed, float topSpeed, float idlePitch, float topPitch);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<VehicleDrive> drive_;
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace vehicle
