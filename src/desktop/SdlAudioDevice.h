#pragma once
// The engine's audio output through SDL2: the frame's voices go to a VoiceMixer, which SDL's
// audio thread pulls samples from in our own callback. When no sound device opens (no sound
// card), it falls back to SDL's dummy driver, which still runs the callback, so the mix goes on
// and can be inspected.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace engine::desktop {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the device (or the dummy driver); false only when not even that works.
  bool Open();
  // A sound card or a sound server is there to open.
  static bool SoundDevicePresent();
  // Opens it on a thread of its own and returns at once.
  void OpenInBackground();
  // Waits for an open started in the background; its result (true when already open).
  bool WaitUntilOpen();
  void Close();
  void Submit(const AudioFrame& frame) override;

  // After Open, or WaitUntilOpen for an open in the background.
  const std::string& driver() const { return driver_; }
  int sampleRate() const { return rate_; }
  // Sample frames mixed so far and the loudest sample of the latest buffer (0..1).
  std::int64_t framesMixed() const { return framesMixed_.load(); }
  float latestPeak() const { return latestPeak_.load(); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  bool OpenWith(const char* driver);

  std::thread opener_;
  VoiceMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 48000;
  int channels_ = 2;
  std::string driver_;
  std::atomic<std::int64_t> framesMixed_{0};
  std::atomic<float> latestPeak_{0};
};

}  // namespace engine::desktop
