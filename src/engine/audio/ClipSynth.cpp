/*
 * Builds a mono clip note by note. The calls add rendered samples at the end of samples_ or, with
 * Overlay, mix another build in at an offset, and return the object so that they can be chained. A
 * note with a bad length or frequency is logged and left out, and the chain goes on. Sums may pass
 * the range -1 to 1 on the way; Build clamps them in a copy, so the build itself can be extended
 * afterwards.
 */
#include "platform/engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr int kDefaultRate = 22050;

bool Usable(float seconds, float frequency) {
  if (!std::isfinite(seconds) || seconds < 0 || !std::isfinite(frequency) || frequency < 0) {
    Log::Error("ClipSynth: a note needs a finite length and frequency, not negative");
    return false;
  }
  return true;
}

// Rises from 0 to 1 over attack, falls to sustain over decay, then holds; the release fade is
// multiplied on top. With length 1, release 0.2 and sustain 0.5, t = 0.9 gives 0.5 * 0.5 = 0.25. A
// zero attack or decay is never divided by, because its span of t is then empty.
float Level(const Envelope& e, float attack, float decay, float release, float t, float length) {
  float level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0f - (1.0f - e.sustain) * (t - attack) / decay;
  } else {
    level = e.sustain;
  }
  if (release > 0 && t > length - release) level *= std::max(0.0f, (length - t) / release);
  return level;
}

}  // namespace

// A noise state of 0 would stay 0 for ever in NextNoise, so seed 0 becomes 1.
ClipSynth::ClipSynth(int sampleRate, std::uint32_t noiseSeed)
    : sampleRate_(sampleRate), noiseState_(noiseSeed ? noiseSeed : 1) {
  if (sampleRate_ < 1000 || sampleRate_ > AudioClip::kMaxSampleRate) {
    Log::Error("ClipSynth: sample rate " + std::to_string(sampleRate) + " is out of range; using " +
               std::to_string(kDefaultRate));
    sampleRate_ = kDefaultRate;
  }
}

ClipSynth& ClipSynth::Tone(Wave wave, float frequency, float seconds, float amplitude,
                           Envelope envelope) {
  return Sweep(wave, frequency, frequency, seconds, amplitude, envelope);
}

ClipSynth& ClipSynth::Sweep(Wave wave, float from, float to, float seconds, float amplitude,
                            Envelope envelope) {
  if (!Usable(seconds, from) || !Usable(seconds, to)) return *this;
  const auto note = Render(wave, from, to, seconds, amplitude, envelope);
  samples_.insert(samples_.end(), note.begin(), note.end());
  return *this;
}

ClipSynth& ClipSynth::Chord(Wave wave, std::initializer_list<float> frequencies, float seconds,
                            float amplitude, Envelope envelope) {
  if (frequencies.size() == 0) return Rest(seconds);
  std::vector<float> sum;
  // Sharing out the amplitude keeps the sum within it: 0.9 over three notes is 0.3 each.
  const float each = amplitude / static_cast<float>(frequencies.size());
  for (float f : frequencies) {
    // Nothing joins samples_ until all notes are rendered, so one bad frequency drops the whole
    // chord.
    if (!Usable(seconds, f)) return *this;
    const auto note = Render(wave, f, f, seconds, each, envelope);
    sum.resize(std::max(sum.size(), note.size()), 0.0f);
    for (std::size_t i = 0; i < note.size(); ++i) sum[i] += note[i];
  }
  samples_.insert(samples_.end(), sum.begin(), sum.end());
  return *this;
}

ClipSynth& ClipSynth::Noise(float seconds, float amplitude, Envelope envelope) {
  return Sweep(Wave::Noise, 0, 0, seconds, amplitude, envelope);
}

ClipSynth& ClipSynth::Rest(float seconds) {
  if (!Usable(seconds, 0)) return *this;
  samples_.resize(samples_.size() + static_cast<std::size_t>(std::lround(seconds * sampleRate_)),
                  0.0f);
  return *this;
}

ClipSynth& ClipSynth::Append(const ClipSynth& other) {
  if (other.sampleRate_ != sampleRate_) {
    Log::Error("ClipSynth: cannot join builds of different sample rates");
    return *this;
  }
  const std::vector<float> copy = other.samples_;  // other may be this build
  samples_.insert(samples_.end(), copy.begin(), copy.end());
  return *this;
}

ClipSynth& ClipSynth::Overlay(const ClipSynth& other, float at, float gain) {
  if (other.sampleRate_ != sampleRate_ || !std::isfinite(at) || at < 0 || !std::isfinite(gain)) {
    Log::Error("ClipSynth: cannot overlay (different sample rate or bad offset or gain)");
    return *this;
  }
  // When a build is laid over itself, the loop would otherwise read samples it has already
  // changed.
  const std::vector<float> copy = other.samples_;
  const auto offset = static_cast<std::size_t>(std::lround(at * sampleRate_));
  // A late overlay lengthens the build and leaves silence in the gap: 100 samples with 50 laid at
  // 120 become 170.
  samples_.resize(std::max(samples_.size(), offset + copy.size()), 0.0f);
  for (std::size_t i = 0; i < copy.size(); ++i) samples_[offset + i] += copy[i] * gain;
  return *this;
}

ClipSynth& ClipSynth::Repeat(int times) {
  if (times < 1) {
    Log::Error("ClipSynth: Repeat needs at least 1");
    return *this;
  }
  const std::vector<float> once = samples_;
  samples_.reserve(once.size() * times);
  // The build itself counts as the first time, so Repeat(3) adds two copies.
  for (int i = 1; i < times; ++i) samples_.insert(samples_.end(), once.begin(), once.end());
  return *this;
}

AudioClipPtr ClipSynth::Build(std::string name) const {
  std::vector<float> out = samples_;
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return AudioClip::Create(std::move(name), sampleRate_, 1, std::move(out));
}

std::vector<float> ClipSynth::Render(Wave wave, float from, float to, float seconds,
                                     float amplitude, const Envelope& envelope) {
  const auto count = static_cast<std::size_t>(std::lround(seconds * sampleRate_));
  std::vector<float> out(count);
  if (count == 0) return out;
  amplitude = std::clamp(std::isfinite(amplitude) ? amplitude : 0.0f, 0.0f, 1.0f);
  Envelope e = envelope;
  e.sustain = std::clamp(std::isfinite(e.sustain) ? e.sustain : 1.0f, 0.0f, 1.0f);
  auto time = [](float t) { return std::isfinite(t) ? std::max(t, 0.0f) : 0.0f; };
  float attack = time(e.attack), decay = time(e.decay), release = time(e.release);
  // Stages that do not fit are shrunk in proportion: 0.1, 0.05 and 0.05 s in a note of 0.1 s are
  // halved to 0.05, 0.025 and 0.025.
  if (const float total = attack + decay + release; total > seconds) {
    const float shrink = seconds / total;
    attack *= shrink;
    decay *= shrink;
    release *= shrink;
  }
  const float length = static_cast<float>(count) / sampleRate_;
  double phase = 0;  // cycles
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / sampleRate_;
    // Only the fraction of the phase places the sample in the wave: 3.25 cycles reads it at 0.25.
    const auto cycle = static_cast<float>(phase - std::floor(phase));
    float v = 0;
    switch (wave) {
      case Wave::Sine:
        v = std::sin(2.0f * std::numbers::pi_v<float> * cycle);
        break;
      case Wave::Square:
        v = cycle < 0.5f ? 1.0f : -1.0f;
        break;
      case Wave::Triangle:
        // Runs from -1 at cycle 0 up to 1 at 0.5 and back down.
        v = 1.0f - 4.0f * std::abs(cycle - 0.5f);
        break;
      case Wave::Saw:
        v = 2.0f * cycle - 1.0f;
        break;
      case Wave::Noise:
        v = NextNoise();
        break;
    }
    out[i] = amplitude * Level(e, attack, decay, release, t, length) * v;
    // Adding up the phase keeps the wave unbroken while the frequency slides from one value to the
    // other. At a steady 441 Hz and a rate of 22050, each sample adds 0.02 cycles, so 50 samples
    // make one cycle.
    phase += (from + (to - from) * (t / length)) / sampleRate_;
  }
  return out;
}

// One xorshift step: a nonzero state never becomes 0, and the same seed gives the same noise
// again. The state is then scaled to the range -1 to 1.
float ClipSynth::NextNoise() {
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) / 4294967295.0f * 2.0f - 1.0f;
}

}  // namespace engine
