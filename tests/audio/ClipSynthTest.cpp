/*
 * Checks the note synthesizer and the clips built from it. Notes are appended one after another to
 * a growing sample buffer, and Build turns that buffer into a mono clip, so expected sizes are
 * seconds times the sample rate. Refused input shows in the result, an empty buffer or a null
 * clip, and for the synthesizer also in the number of log lines added since a mark taken
 * beforehand. Clips with a deferred maker are checked by counting how often the maker runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// The absolute value makes negative half-waves count too; an empty buffer gives 0.
float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

class ClipSynthTest : public ::testing::Test {
 protected:
  // Some tests provoke refusals that log. Only console output is switched off: the capture still
  // records the lines, and the seed test counts them.
  ClipSynthTest() { Log::SetConsoleEnabled(false); }
};
using AudioClipTest = ClipSynthTest;

TEST_F(ClipSynthTest, NotesFollowEachOtherAndTheEnvelopeEndsInSilence) {
  ClipSynth synth(8000);
  synth.Tone(Wave::Sine, 440, 0.1f, 0.5f).Rest(0.05f).Sweep(Wave::Square, 200, 800, 0.1f, 0.4f);
  // At 8000 samples per second the pieces take 800 + 400 + 800 samples.
  ASSERT_EQ(synth.samples().size(), 2000u);
  const auto& s = synth.samples();
  EXPECT_FLOAT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(s[799], 0.0f, 0.01f) << "the release brings the first note to silence";
  // The rest covers samples 800 to 1199 and must be exactly zero, with no tail of the first note.
  EXPECT_TRUE(std::all_of(s.begin() + 800, s.begin() + 1200, [](float v) { return v == 0; }));
  EXPECT_LE(Peak(s), 0.5f);
  // The first note must also come close to its level of 0.5, so an envelope that flattens the
  // whole note would fail here.
  EXPECT_GT(Peak({s.begin(), s.begin() + 800}), 0.45f);

  const AudioClipPtr clip = synth.Build("chime");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "chime");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 8000);
  EXPECT_NEAR(clip->length(), 0.25, 1e-9);
}

TEST_F(ClipSynthTest, LoopsAndLayersBuildFromSmallerPieces) {
  ClipSynth bar(8000);
  bar.Chord(Wave::Triangle, {262, 330, 392}, 0.25f, 0.6f).Tone(Wave::Saw, 196, 0.25f, 0.3f);
  ClipSynth loop(8000);
  loop.Append(bar).Repeat(4);
  // The count given to Repeat is the total, not the extra copies: a bar of 4000 samples becomes
  // 16000, which is 2 s.
  EXPECT_EQ(loop.samples().size(), 4 * bar.samples().size());
  ClipSynth drums(8000);
  drums.Noise(0.05f, 0.9f);
  loop.Overlay(drums, 1.98f, 1.0f);  // runs past the end: the build grows
  EXPECT_NEAR(loop.seconds(), 2.03f, 1e-3f);
  // The drums, up to 0.9, begin over the last saw note of level 0.3, so the plain sum could pass
  // full scale; the built clip may not.
  EXPECT_LE(Peak(loop.Build("music")->samples()), 1.0f);
}

TEST_F(ClipSynthTest, NoiseRepeatsForOneSeedAndBadNotesAreRefused) {
  ClipSynth a(8000, 7), b(8000, 7), c(8000, 8);
  a.Noise(0.01f);
  b.Noise(0.01f);
  c.Noise(0.01f);
  EXPECT_EQ(a.samples(), b.samples());
  EXPECT_NE(a.samples(), c.samples());

  const auto before = Log::Capture().NextSeq();
  ClipSynth bad(8000);
  // Three refusals in one chain: a NaN length, a negative frequency and a repeat count of zero.
  // The appended piece with another sample rate below is the fourth, giving four log lines.
  bad.Tone(Wave::Sine, 440, std::nanf("")).Tone(Wave::Sine, -5, 0.1f).Repeat(0);
  EXPECT_TRUE(bad.samples().empty());
  ClipSynth other(16000);
  other.Tone(Wave::Sine, 440, 0.1f);
  bad.Append(other);
  EXPECT_TRUE(bad.samples().empty());
  EXPECT_EQ(Log::Capture().Since(before).lines.size(), 4u);
}

TEST_F(AudioClipTest, BadClipsAreRefused) {
  struct Case {
    const char* why;
    const char* name;
    int rate, channels;
    std::vector<float> samples;
  };
  // Each row breaks a single rule, so a clip that is wrongly accepted points at the check that
  // failed.
  const Case cases[] = {
      {"no name", "", 44100, 1, {0}},
      {"no rate", "a", 0, 1, {0}},
      {"too many channels", "a", 44100, 3, {0, 0, 0}},
      {"half a stereo frame", "a", 44100, 2, {0, 0, 0}},
      {"not a number", "a", 44100, 1, {0, std::nanf("")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(AudioClip::Create(c.name, c.rate, c.channels, c.samples), nullptr);
  }
  const auto stereo = AudioClip::Create("s", 4, 2, {0, 0, 1, 1, 0, 0, 1, 1});
  ASSERT_TRUE(stereo);
  // Eight interleaved samples in two channels are 4 frames, which last 1 s at 4 frames per second.
  EXPECT_EQ(stereo->frames(), 4);
  EXPECT_DOUBLE_EQ(stereo->length(), 1.0);
}

// A clip made later is synthesized once, when its sound is first asked for, from any number of
// threads at once; a maker that fails leaves a silent, empty clip under the name.
TEST_F(AudioClipTest, ClipsMadeLaterAreSynthesizedOnceOnFirstUse) {
  // Atomic because the maker runs on whichever asking thread comes first.
  std::atomic<int> made{0};
  const AudioClipPtr chime = AudioClip::Later("chime", [&] {
    ++made;
    return ClipSynth(8000).Tone(Wave::Sine, 440, 0.5f, 0.5f).Build("chime");
  });
  ASSERT_TRUE(chime);
  EXPECT_EQ(chime->name(), "chime");
  EXPECT_EQ(made.load(), 0);
  std::vector<std::thread> askers;
  // Sized before the threads start, and each thread writes its own element, so no lock is needed.
  std::vector<std::int64_t> frames(4);
  for (int i = 0; i < 4; ++i) askers.emplace_back([&, i] { frames[i] = chime->frames(); });
  for (auto& t : askers) t.join();
  EXPECT_EQ(made.load(), 1);
  // Every asker must see the finished 0.5 s clip, not only the thread that made it.
  EXPECT_EQ(frames, (std::vector<std::int64_t>(4, 4000)));
  EXPECT_EQ(chime->sampleRate(), 8000);
  EXPECT_DOUBLE_EQ(chime->length(), 0.5);

  const AudioClipPtr broken = AudioClip::Later("broken", [] {
    return AudioClip::Create("broken", 0, 1, {0});  // refused, with its line
  });
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->frames(), 0);
  EXPECT_DOUBLE_EQ(broken->length(), 0.0);
  // A missing name or maker is refused at once with null, unlike a maker that fails, which shows
  // only when the sound is asked for.
  EXPECT_EQ(AudioClip::Later("", [] { return AudioClipPtr(); }), nullptr);
  EXPECT_EQ(AudioClip::Later("no maker", nullptr), nullptr);
}

}  // namespace
}  // namespace engine
