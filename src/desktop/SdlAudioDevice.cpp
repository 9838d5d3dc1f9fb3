#include "desktop/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace engine::desktop {

SdlAudioDevice::~SdlAudioDevice() {
  Close();
}

bool SdlAudioDevice::OpenWith(const char* driver) {
  if (SDL_AudioInit(driver) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_AudioQuit();
    return false;
  }
  rate_ = have.freq;
  channels_ = have.channels;
  driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::OpenInBackground() {
  if (device_ || opener_.joinable()) return;
  opener_ = std::thread([this] { Open(); });
}

bool SdlAudioDevice::WaitUntilOpen() {
  if (opener_.joinable()) opener_.join();
  return device_ != 0;
}

bool SdlAudioDevice::Open() {
  if (device_) return true;
  const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
  if (OpenWith(chosen && *chosen ? chosen : nullptr)) {
    Log::Info("Sound through " + driver_ + " at " + std::to_string(rate_) + " Hz");
    return true;
  }
  std::string why = SDL_GetError();
  if (OpenWith("dummy")) {
    Log::Info("No sound device (" + why + "); mixing into the dummy driver");
    return true;
  }
  Log::Error("No sound output, not even the dummy driver: " + std::string(SDL_GetError()));
  return false;
}

void SdlAudioDevice::Close() {
  WaitUntilOpen();
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_AudioQuit();
}

void SdlAudioDevice::Submit(const AudioFrame& frame) {
  mixer_.Update(frame.voices);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<SdlAudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const int channels = device.channels_;
  const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
  device.mixer_.Mix(out, frames, channels, device.rate_);
  float peak = 0;
  for (int i = 0; i < frames * channels; ++i) peak = std::max(peak, std::abs(out[i]));
  device.latestPeak_.store(peak);
  device.framesMixed_.fetch_add(frames);
}

}  // namespace engine::desktop
