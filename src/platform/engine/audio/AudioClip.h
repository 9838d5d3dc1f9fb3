#pragma once
// A sound held in memory: interleaved float samples (-1 to 1) at a sample rate. Clips are
// immutable and shared; players keep them alive while they sound. A clip can be made later:
// its sound is synthesized the first time anything asks for it (a player starting it, at the
// latest), so start-up makes only the sounds its first moments play.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kMaxChannels = 2;
  static constexpr int kMaxSampleRate = 192000;

  // Null (with an error line) for an empty name, a rate outside 1..kMaxSampleRate, channels
  // outside 1..kMaxChannels, a sample count that is not a multiple of channels, or a sample that
  // is not finite. An empty clip (no samples) is valid and has length 0.
  static AudioClipPtr Create(std::string name, int sampleRate, int channels,
                             std::vector<float> samples);
  // A clip named `name` whose sound `make` gives when first asked for (safe from any thread);
  // a maker that gives null (it has said why) leaves the clip empty.
  static AudioClipPtr Later(std::string name, std::function<AudioClipPtr()> make);

  const std::string& name() const { return name_; }
  int sampleRate() const { return Made().sampleRate_; }
  int channels() const { return Made().channels_; }
  const std::vector<float>& samples() const { return Made().samples_; }
  // Sample frames (one sample per channel each).
  std::int64_t frames() const {
    const AudioClip& c = Made();
    return static_cast<std::int64_t>(c.samples_.size()) / c.channels_;
  }
  // Seconds.
  double length() const { return static_cast<double>(frames()) / sampleRate(); }
  // Makes a clip made later now (players call it as they start, off the mixing thread).
  void Prepare() const { Made(); }

 private:
  struct Key {};

 public:
  AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<float> samples)
      : name_(std::move(name)),
        sampleRate_(sampleRate),
        channels_(channels),
        samples_(std::move(samples)) {}
  AudioClip(Key, std::string name, std::function<AudioClipPtr()> make)
      : name_(std::move(name)), sampleRate_(1), channels_(1), make_(std::move(make)) {}

 private:
  const AudioClip& Made() const {
    if (make_) std::call_once(made_, [this] { MakeNow(); });
    return *this;
  }
  void MakeNow() const;

  std::string name_;
  mutable int sampleRate_;
  mutable int channels_;
  mutable std::vector<float> samples_;
  std::function<AudioClipPtr()> make_;
  mutable std::once_flag made_;
};

}  // namespace engine
