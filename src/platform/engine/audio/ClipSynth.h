#pragma once
// Builds short mono clips in code: tones, sweeps and noise with an envelope, laid one after
// another or over each other. The game's clicks, chimes, fanfares and music loops come from it.
//   auto chime = ClipSynth().Tone(Wave::Sine, 880, 0.12f).Tone(Wave::Sine, 1320, 0.25f)
//                    .Build("chime");
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is the level held between decay and release.
// When the three times exceed a note, they are shortened in proportion.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.01f;
};

class ClipSynth {
 public:
  explicit ClipSynth(int sampleRate = 22050, std::uint32_t noiseSeed = 1);

  // Each appends at the end of what is built so far.
  ClipSynth& Tone(Wave wave, float frequency, float seconds, float amplitude = 0.3f,
                  Envelope envelope = {});
  // A tone whose frequency glides from `from` to `to` over its length.
  ClipSynth& Sweep(Wave wave, float from, float to, float seconds, float amplitude = 0.3f,
                   Envelope envelope = {});
  // Several tones sounding together, each at amplitude / number of tones.
  ClipSynth& Chord(Wave wave, std::initializer_list<float> frequencies, float seconds,
                   float amplitude = 0.3f, Envelope envelope = {});
  ClipSynth& Noise(float seconds, float amplitude = 0.3f, Envelope envelope = {});
  ClipSynth& Rest(float seconds);
  // Appends another build (at this rate; a build at another rate is refused with an error).
  ClipSynth& Append(const ClipSynth& other);
  // Mixes another build over this one, starting `at` seconds in; the result grows if needed.
  ClipSynth& Overlay(const ClipSynth& other, float at = 0.0f, float gain = 1.0f);
  // The whole build times more, played after itself.
  ClipSynth& Repeat(int times);

  int sampleRate() const { return sampleRate_; }
  float seconds() const { return static_cast<float>(samples_.size()) / sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  // A mono clip of the build, samples held within -1 to 1.
  AudioClipPtr Build(std::string name) const;

 private:
  std::vector<float> Render(Wave wave, float from, float to, float seconds, float amplitude,
                            const Envelope& envelope);
  float NextNoise();

  int sampleRate_;
  std::uint32_t noiseState_;
  std::vector<float> samples_;
};

}  // namespace engine
