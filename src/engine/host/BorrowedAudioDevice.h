#pragma once
// Hands the audio system's frames to a device owned elsewhere (the desktop window's sound
// output), since the audio system owns its device.
#include "engine/audio/AudioDevice.h"

namespace engine {

class BorrowedAudioDevice final : public AudioDevice {
 public:
  explicit BorrowedAudioDevice(AudioDevice& target) : target_(target) {}
  void Submit(const AudioFrame& frame) override { target_.Submit(frame); }

 private:
  AudioDevice& target_;
};

}  // namespace engine
