/*
 * Builds clips in two ways: Create checks finished samples and stores them, while Later stores
 * only a name and a function that yields the clip. MakeNow runs that function and copies the
 * result into the clip that callers already hold. Refused input is logged and gives a null
 * pointer.
 */
#include "platform/engine/audio/AudioClip.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace engine {
namespace {

AudioClipPtr Refuse(const std::string& name, const std::string& why) {
  Log::Error("AudioClip \"" + name + "\": " + why);
  return nullptr;
}

}  // namespace

AudioClipPtr AudioClip::Create(std::string name, int sampleRate, int channels,
                               std::vector<float> samples) {
  if (name.empty()) return Refuse(name, "a clip needs a name");
  if (sampleRate < 1 || sampleRate > kMaxSampleRate)
    return Refuse(name, "sample rate " + std::to_string(sampleRate) + " is out of range");
  if (channels < 1 || channels > kMaxChannels)
    return Refuse(name, std::to_string(channels) + " channels are not supported");
  // channels is at least 1 by now, so the remainder is defined. Five samples on two channels are
  // refused; no samples at all pass as an empty clip.
  if (samples.size() % channels != 0)
    return Refuse(name, std::to_string(samples.size()) + " samples do not make whole frames");
  for (float s : samples)
    if (!std::isfinite(s)) return Refuse(name, "a sample is not a finite number");
  return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, channels,
                                           std::move(samples));
}

AudioClipPtr AudioClip::Later(std::string name, std::function<AudioClipPtr()> make) {
  if (name.empty()) return Refuse(name, "a clip needs a name");
  if (!make) return Refuse(name, "a clip made later needs its maker");
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(make));
}

// Clips are shared as const, so this fills in the rate, channels and samples behind a const
// interface.
void AudioClip::MakeNow() const {
  AudioClipPtr made = make_();
  if (!made) return;  // stays empty: its maker has said why
  sampleRate_ = made->sampleRate();
  channels_ = made->channels();
  samples_ = made->samples();
}

}  // namespace engine
