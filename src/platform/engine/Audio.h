#pragma once
// Audio: clips made in code, players on scene objects, mixer groups with decibel parameters
// and the global pause. The audio system (engine side) plays them on a device: SDL2 on the
// desktop, a recording null device in headless runs and tests.
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioMixerGroup.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/ClipSynth.h"

namespace engine {

class Audio {
 public:
  // Pauses (true) or resumes every player of the process. Paused players keep their
  // positions; sounds started while paused wait at their start. Players that ignore the global
  // pause go on.
  static void SetPaused(bool paused);
  static bool IsPaused();

  // 10 ^ (dB / 20); 0 at AudioMixer::kSilentDb and below.
  static float DecibelsToGain(float decibels);
  // 20 log10(gain); AudioMixer::kSilentDb for 0 and below.
  static float GainToDecibels(float gain);
};

}  // namespace engine
