#pragma once
// A sound held in memory: interleaved float samples (-1 to 1) at a sample rate. Clips are
// immutable and shared; players keep them alive while they sound.
#include <cstdint>
#include <memory>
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

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<float>& samples() const { return samples_; }
  // Sample frames (one sample per channel each).
  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  // Seconds.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  struct Key {};

 public:
  AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<float> samples)
      : name_(std::move(name)),
        sampleRate_(sampleRate),
        channels_(channels),
        samples_(std::move(samples)) {}

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace engine
