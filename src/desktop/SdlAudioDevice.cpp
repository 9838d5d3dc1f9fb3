/*
 * Tries SDL's audio drivers in turn and keeps the first that opens a device, with the dummy driver
 * as the last resort. Open runs on the caller's thread or, through OpenInBackground, on a thread
 * that WaitUntilOpen joins; Close joins it too. Once open, Submit passes voices to the mixer while
 * SDL's audio thread calls Callback, which mixes them and publishes its figures through atomics.
 */
#include "desktop/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Log.h"

namespace engine::desktop {

namespace {

// The error_code overload makes an unreadable path count as absent instead of throwing.
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

bool SdlAudioDevice::SoundDevicePresent() {
  // A sound server (PulseAudio, PipeWire) reached through its socket or an address...
  if (const char* server = SDL_getenv("PULSE_SERVER"); server && *server) return true;
  if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::filesystem::path dir(runtime);
    if (Exists(dir / "pulse" / "native") || Exists(dir / "pipewire-0")) return true;
  }
  // ...or a sound card of the kernel's.
  std::error_code ec;
  // A missing directory yields an empty loop. A PCM node such as pcmC0D0p passes; controlC0 or
  // timer does not.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().rfind("pcmC", 0) == 0) return true;
  return false;
}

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
  // Only the rate may differ from the request, so Callback can rely on float samples.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_AudioQuit();
    return false;
  }
  rate_ = have.freq;
  channels_ = have.channels;
  driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
  // SDL opens devices paused: rate_ and channels_ are set before the first callback reads them.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::OpenInBackground() {
  // A finished thread stays joinable until joined, and assigning over it would terminate the
  // program.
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
  const bool driverChosen = chosen && *chosen;
  // Without any device, probing the sound libraries only fills the console with their
  // complaints: ask for the dummy driver straight away and say so once.
  if (!driverChosen && !SoundDevicePresent()) {
    if (OpenWith("dummy")) {
      Log::Info("Sound is off: no sound device found (mixing silently)");
      return true;
    }
    Log::Error("No sound output, not even the dummy driver: " + std::string(SDL_GetError()));
    return false;
  }
  if (OpenWith(driverChosen ? chosen : nullptr)) {
    Log::Info("Sound through " + driver_ + " at " + std::to_string(rate_) + " Hz");
    return true;
  }
  // Copied now, because the next attempt can overwrite SDL's error text.
  std::string why = SDL_GetError();
  if (OpenWith("dummy")) {
    Log::Info("No sound device (" + why + "); mixing into the dummy driver");
    return true;
  }
  Log::Error("No sound output, not even the dummy driver: " + std::string(SDL_GetError()));
  return false;
}

void SdlAudioDevice::Close() {
  // device_ is settled only after the join.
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
  // For 8192 bytes in stereo: 8192 / 4 / 2 = 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
  device.mixer_.Mix(out, frames, channels, device.rate_);
  float peak = 0;
  for (int i = 0; i < frames * channels; ++i) peak = std::max(peak, std::abs(out[i]));
  device.latestPeak_.store(peak);
  device.framesMixed_.fetch_add(frames);
}

}  // namespace engine::desktop
