#include "platform/engine/Audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// One sound output per process, so its pause is process-wide; the audio thread reads it too.
std::atomic<bool>& PausedFlag() {
  static std::atomic<bool> paused{false};
  return paused;
}

}  // namespace

void Audio::SetPaused(bool paused) {
  PausedFlag().store(paused);
}
bool Audio::IsPaused() {
  return PausedFlag().load();
}

float Audio::DecibelsToGain(float decibels) {
  if (!(decibels > AudioMixer::kSilentDb)) return 0.0f;  // also not-a-number
  return std::pow(10.0f, std::min(decibels, AudioMixer::kMaxDb) / 20.0f);
}

float Audio::GainToDecibels(float gain) {
  if (!(gain > 0.0f)) return AudioMixer::kSilentDb;
  return std::clamp(20.0f * std::log10(gain), AudioMixer::kSilentDb, AudioMixer::kMaxDb);
}

}  // namespace engine
