#include "content/SoundClips.h"

#include <initializer_list>

#include "core/SoundController.h"
#include "platform/engine/Audio.h"

namespace {

using engine::ClipSynth;
using engine::Envelope;
using engine::Wave;

// Note frequencies, Hz.
constexpr float A2 = 110.00f, C3 = 130.81f, F2 = 87.31f, G2 = 98.00f;
constexpr float G3 = 196.00f, A3 = 220.00f, B3 = 246.94f;
constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, F4 = 349.23f, G4 = 392.00f, A4 = 440.00f,
                B4 = 493.88f;
constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.25f, F5 = 698.46f, G5 = 783.99f, Gs5 = 830.61f,
                A5 = 880.00f, B5 = 987.77f;
constexpr float C6 = 1046.50f, E6 = 1318.51f, G6 = 1567.98f, D7 = 2349.32f;

struct Triad {
  float root, third, fifth;
};

constexpr Envelope kPluck{0.002f, 0.03f, 0.35f, 0.04f};
constexpr Envelope kBell{0.002f, 0.06f, 0.4f, 0.15f};
constexpr Envelope kPad{0.4f, 0.2f, 0.8f, 0.6f};

engine::AudioClipPtr Click() {
  ClipSynth s;
  s.Tone(Wave::Square, 1400, 0.02f, 0.22f, {0.001f, 0.008f, 0.3f, 0.008f})
      .Tone(Wave::Sine, 900, 0.025f, 0.18f, {0.001f, 0.01f, 0.2f, 0.01f});
  return s.Build("buttonClick");
}

// Lower, quieter and rounder than the forward click.
engine::AudioClipPtr BackClick() {
  ClipSynth s;
  s.Tone(Wave::Sine, 620, 0.045f, 0.16f, {0.003f, 0.015f, 0.4f, 0.02f})
      .Tone(Wave::Sine, 470, 0.04f, 0.1f, {0.002f, 0.01f, 0.3f, 0.02f});
  return s.Build("backClick");
}

// The classic two-step coin: a short note, then a ringing fifth above.
engine::AudioClipPtr CoinPick() {
  ClipSynth s;
  s.Tone(Wave::Square, B5, 0.06f, 0.16f, kPluck).Tone(Wave::Square, E6, 0.28f, 0.16f, kBell);
  return s.Build("coinPick");
}

// A bright tick of a chime for each coin counted.
engine::AudioClipPtr CoinCollect() {
  ClipSynth s, over;
  s.Tone(Wave::Sine, G6, 0.12f, 0.25f, {0.001f, 0.03f, 0.3f, 0.07f});
  over.Tone(Wave::Sine, D7, 0.08f, 0.12f, {0.001f, 0.02f, 0.2f, 0.05f});
  s.Overlay(over);
  return s.Build("coinCollect");
}

// A rising major triad: a stage is done.
engine::AudioClipPtr CarParked() {
  ClipSynth s;
  s.Tone(Wave::Triangle, C5, 0.08f, 0.3f, kPluck)
      .Tone(Wave::Triangle, E5, 0.08f, 0.3f, kPluck)
      .Tone(Wave::Triangle, G5, 0.3f, 0.3f, kBell);
  return s.Build("carParked");
}

// One key of a typewriter: a very short burst of noise with a tiny high click.
engine::AudioClipPtr TypingTick() {
  ClipSynth s, click;
  s.Noise(0.014f, 0.22f, {0.0005f, 0.004f, 0.2f, 0.005f});
  click.Tone(Wave::Square, 2600, 0.006f, 0.08f, {0.0005f, 0.002f, 0.3f, 0.002f});
  s.Overlay(click);
  return s.Build("typingSound");
}

// A fanfare: an arpeggio up to the octave, then the full chord held.
engine::AudioClipPtr Fanfare() {
  ClipSynth s;
  for (float f : {C5, E5, G5}) s.Tone(Wave::Square, f, 0.11f, 0.18f, kPluck);
  s.Tone(Wave::Square, C6, 0.22f, 0.18f, kBell)
      .Rest(0.04f)
      .Chord(Wave::Triangle, {C5, E5, G5, C6}, 0.9f, 0.45f, {0.01f, 0.15f, 0.6f, 0.45f});
  return s.Build("levelComplete");
}

// A sting: a quick rising sweep into a bright chord.
engine::AudioClipPtr BadgeSting() {
  ClipSynth s;
  s.Sweep(Wave::Sine, 600, 1800, 0.14f, 0.22f, {0.005f, 0.0f, 1.0f, 0.02f})
      .Chord(Wave::Triangle, {E5, Gs5, B5, E6}, 0.55f, 0.45f, {0.004f, 0.1f, 0.55f, 0.3f});
  return s.Build("winningBadge");
}

// Air rushing past: noise that swells and fades, with a falling undertone.
engine::AudioClipPtr Swoosh() {
  ClipSynth s, under;
  s.Noise(0.38f, 0.22f, {0.16f, 0.0f, 1.0f, 0.2f});
  under.Sweep(Wave::Sine, 900, 180, 0.38f, 0.1f, {0.12f, 0.0f, 1.0f, 0.2f});
  s.Overlay(under);
  return s.Build("swooshSound");
}

engine::AudioClipPtr Achievement() {
  ClipSynth s;
  s.Tone(Wave::Triangle, G5, 0.09f, 0.3f, kPluck).Tone(Wave::Triangle, C6, 0.3f, 0.3f, kBell);
  return s.Build("achievement");
}

engine::AudioClipPtr AchievementUnlocked() {
  ClipSynth s;
  for (float f : {C5, E5, G5}) s.Tone(Wave::Square, f, 0.07f, 0.15f, kPluck);
  s.Chord(Wave::Triangle, {C6, E6, G6}, 0.45f, 0.4f, {0.004f, 0.1f, 0.5f, 0.25f});
  return s.Build("achvmntUnlocked");
}

// Gentle menu loop: soft sine pads C, Am, F, G of 2 s each under a slow triangle melody.
engine::AudioClipPtr MenuMusic() {
  ClipSynth pads, melody;
  for (const Triad& t :
       {Triad{C4, E4, G4}, Triad{A3, C4, E4}, Triad{F4, A4, C5}, Triad{G3, B3, D4}})
    pads.Chord(Wave::Sine, {t.root, t.third, t.fifth}, 2.0f, 0.32f, kPad);
  const float line[] = {E5, G5, E5, D5, C5, E5, A4, C5, A4, C5, F5, A5, G5, D5, B4, D5};
  for (float f : line) melody.Tone(Wave::Triangle, f, 0.5f, 0.07f, {0.04f, 0.1f, 0.6f, 0.2f});
  pads.Overlay(melody);
  return pads.Build("bgMusic");
}

// Driving loop at 120 beats a minute: a pumping bass in eighths, off-beat stabs and hi-hats over
// Am, F, C, G (8 s).
engine::AudioClipPtr DrivingMusic() {
  ClipSynth bass, hats, stabs;
  const float roots[] = {A2, F2, C3, G2};
  const Triad triads[] = {{A4, C5, E5}, {F4, A4, C5}, {G4, C5, E5}, {G4, B4, D5}};
  for (float root : roots) {
    for (int i = 0; i < 8; ++i)
      bass.Tone(Wave::Saw, i % 4 == 2 ? root * 2 : root, 0.25f, 0.2f, {0.004f, 0.08f, 0.5f, 0.05f});
  }
  for (int i = 0; i < 32; ++i)
    hats.Noise(0.03f, i % 2 ? 0.09f : 0.05f, {0.001f, 0.015f, 0.2f, 0.01f}).Rest(0.22f);
  for (const Triad& t : triads) {
    for (int beat = 0; beat < 4; ++beat)
      stabs.Rest(0.25f)
          .Chord(Wave::Square, {t.root, t.third, t.fifth}, 0.12f, 0.12f, kPluck)
          .Rest(0.13f);
  }
  bass.Overlay(hats).Overlay(stabs);
  return bass.Build("gamePlayMusic");
}

// Birds in the open: short rising and falling chirps at different moments over a faint breeze.
engine::AudioClipPtr BirdAmbience() {
  ClipSynth bed;
  bed.Noise(6.0f, 0.015f, {1.0f, 0.0f, 1.0f, 1.0f});
  struct Call {
    float at, from, to;
    int notes;
  };
  const Call calls[] = {{0.3f, 3200, 4300, 3}, {1.4f, 4200, 3000, 2}, {2.2f, 2800, 3900, 4},
                        {3.5f, 3600, 4600, 2}, {4.3f, 4500, 3300, 3}, {5.2f, 3000, 4000, 2}};
  for (const Call& c : calls) {
    ClipSynth chirp;
    for (int i = 0; i < c.notes; ++i)
      chirp.Sweep(Wave::Sine, c.from, c.to, 0.06f, 0.14f, {0.005f, 0.0f, 1.0f, 0.02f}).Rest(0.05f);
    bed.Overlay(chirp, c.at);
  }
  return bed.Build("birdsSound");
}

}  // namespace

// Each sound is synthesized when it first plays.
void AssignSoundClips(SoundController& c) {
  using engine::AudioClip;
  c.bgMusic = AudioClip::Later("bgMusic", MenuMusic);
  c.buttonClick = AudioClip::Later("buttonClick", Click);
  c.backClick = AudioClip::Later("backClick", BackClick);
  c.swooshSound = AudioClip::Later("swooshSound", Swoosh);
  c.achievement = AudioClip::Later("achievement", Achievement);
  c.achvmntUnlocked = AudioClip::Later("achvmntUnlocked", AchievementUnlocked);
  c.levelComplete = AudioClip::Later("levelComplete", Fanfare);
  c.birdsSound = AudioClip::Later("birdsSound", BirdAmbience);
  c.coinCollectSFX = AudioClip::Later("coinCollect", CoinCollect);
  c.coinPickSFX = AudioClip::Later("coinPick", CoinPick);
  c.carParked = AudioClip::Later("carParked", CarParked);
  c.typingSound = AudioClip::Later("typingSound", TypingTick);
  c.gamePlayMusic = AudioClip::Later("gamePlayMusic", DrivingMusic);
  c.winningBadge = AudioClip::Later("winningBadge", BadgeSting);
}
