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
  if (samples.size() % channels != 0)
    return Refuse(name, std::to_string(samples.size()) + " samples do not make whole frames");
  for (float s : samples)
    if (!std::isfinite(s)) return Refuse(name, "a sample is not a finite number");
  return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, channels,
                                           std::move(samples));
}

}  // namespace engine
