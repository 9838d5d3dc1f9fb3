/*
 * Plays a looping motor sound whose pitch follows the vehicle's speed. OnCreate looks up the drive
 * on the same object and adds an audio source with a synthesized clip; OnUpdate then starts, stops
 * and tunes that source from the drive's state.
 */
#include "platform/vehicle/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleDrive.h"

namespace vehicle {

namespace {

// A low saw with a square an octave up: whole cycles in the loop, so it repeats without a click.
engine::AudioClipPtr MakeMotorClip() {
  using engine::ClipSynth;
  using engine::Wave;
  const engine::Envelope flat{0, 0, 1, 0};
  ClipSynth hum;
  // At 55 Hz, 0.4 s holds 22 cycles, and the overtone's 110 Hz holds 44; a changed pitch or length
  // must keep both whole.
  hum.Tone(Wave::Saw, 55, 0.4f, 0.35f, flat);
  ClipSynth overtone;
  overtone.Tone(Wave::Square, 110, 0.4f, 0.12f, flat);
  hum.Overlay(overtone);
  return hum.Build("motor");
}

}  // namespace

float EngineSound::PitchFor(float speed, float topSpeed, float idle, float top) {
  // Reversing raises the pitch too, and speeds above the top stay at the top pitch.
  const float share = topSpeed > 0 ? std::clamp(std::abs(speed) / topSpeed, 0.0f, 1.0f) : 0.0f;
  return idle + (top - idle) * share;
}

void EngineSound::OnCreate() {
  drive_ = gameObject()->GetComponent<VehicleDrive>();
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  source->setClip(MakeMotorClip());
  source->setLoop(true);
  source->setVolume(volume);
  source->setPitch(idlePitch);
  if (output) source->setOutputGroup(output);
  source_ = source;
}

void EngineSound::OnUpdate() {
  engine::AudioSource* source = source_.get();
  VehicleDrive* drive = drive_.get();
  if (!source || !drive) return;
  if (!drive->isEngineRunning()) {
    if (source->isPlaying()) source->Stop();
    return;
  }
  source->setPitch(PitchFor(drive->speed(), drive->tuning().topSpeed, idlePitch, topPitch));
  // Starts only a silent source, so a running loop is not started again each frame.
  if (!source->isPlaying()) source->Play();
}

}  // namespace vehicle
