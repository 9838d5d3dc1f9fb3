#pragma once
// Mixes the voices of the latest frame into an output buffer. Update runs on the main thread,
// Mix on the device's audio thread; both take the mixer's own lock, so a device needs no other.
// Each voice keeps its own read position across frames (so the sound runs on smoothly between
// frame updates); a voice new to the mixer starts at the position the frame gives.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class VoiceMixer {
 public:
  void Update(const std::vector<Voice>& voices);
  // Writes frames x channels interleaved samples at rate: the sum of the voices that are not
  // paused, each resampled (linear, times its pitch) and scaled by its gain, held within -1 to 1.
  // Mono clips go to every channel; stereo clips to the first two (averaged for mono output).
  // A gain change is ramped over the buffer to avoid clicks.
  void Mix(float* out, int frames, int channels, int rate);
  std::size_t voiceCount() const;

 private:
  struct Playing {
    Voice voice;
    double cursor = 0;      // clip frames
    float appliedGain = 0;  // gain at the end of the last mix
    bool ended = false;
  };
  static void MixVoice(Playing& p, float* out, int frames, int channels, int rate);

  mutable std::mutex mutex_;
  std::vector<Playing> playing_;
  std::vector<Playing> next_;  // the next frame's list, built here so that its storage stays
};

}  // namespace engine
