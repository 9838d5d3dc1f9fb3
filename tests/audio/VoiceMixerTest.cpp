/*
 * Checks the mixer that turns a list of voices into output samples. Update hands it the current
 * voices, matched by id with those already sounding, and Mix then writes a buffer and moves each
 * playing voice forward. Successive Mix calls therefore continue where the last one stopped, and
 * the order of calls within a test matters. Clips hold a few hand-picked samples so that results
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace engine {
namespace {

// The default rate equals the output rate of Mix below, so one clip sample makes one output frame
// unless a test changes rate or pitch.
AudioClipPtr Clip(std::vector<float> samples, int rate = 1000, int channels = 1) {
  return AudioClip::Create("clip", rate, channels, std::move(samples));
}

Voice MakeVoice(std::uint64_t id, AudioClipPtr clip, float gain = 1, bool loop = false) {
  Voice v;
  v.id = id;
  v.clip = std::move(clip);
  v.gain = gain;
  v.loop = loop;
  return v;
}

std::vector<float> Mix(VoiceMixer& mixer, int frames, int channels = 1, int rate = 1000) {
  // Filled with 99 so that any sample the mixer fails to overwrite stands out, also when silence
  // is expected.
  std::vector<float> out(static_cast<std::size_t>(frames) * channels, 99.0f);
  mixer.Mix(out.data(), frames, channels, rate);
  return out;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
  // Sizes are compared first because a failure returns from this helper before the loop can index
  // past the shorter vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

TEST(VoiceMixerTest, SumsTheVoicesScaledByTheirGainsAndLeavesOutPausedOnes) {
  VoiceMixer mixer;
  Voice paused = MakeVoice(3, Clip({0.9f, 0.9f, 0.9f}));
  paused.paused = true;
  mixer.Update({MakeVoice(1, Clip({0.25f, 0.25f, 0.25f})),
                MakeVoice(2, Clip({0.5f, -0.5f, 0.5f}), 0.4f), paused});
  // 0.25 + 0.5 * 0.4 = 0.45 and 0.25 - 0.5 * 0.4 = 0.05; the paused 0.9 adds nothing.
  ExpectSamples(Mix(mixer, 3), {0.45f, 0.05f, 0.45f});
  ExpectSamples(Mix(mixer, 2), {0, 0});  // the clips have ended
}

TEST(VoiceMixerTest, OutputIsHeldWithinFullScaleAndChannelsAreMapped) {
  VoiceMixer mixer;
  mixer.Update({MakeVoice(1, Clip({0.8f, 0.8f})), MakeVoice(2, Clip({0.8f, -0.1f}))});
  // The first frame sums to 1.6 and is held at 1; the second, 0.8 - 0.1, passes unchanged.
  ExpectSamples(Mix(mixer, 2, 2), {1, 1, 0.7f, 0.7f});  // mono goes to both channels

  VoiceMixer stereo;
  stereo.Update({MakeVoice(1, Clip({0.2f, 0.6f}, 1000, 2))});
  ExpectSamples(Mix(stereo, 1, 2), {0.2f, 0.6f});
  // A fresh id starts the clip from the beginning; voice 1 has already used up its only frame.
  stereo.Update({MakeVoice(2, Clip({0.2f, 0.6f}, 1000, 2))});
  ExpectSamples(Mix(stereo, 1, 1), {0.4f});  // averaged for mono output
}

TEST(VoiceMixerTest, ResamplesWithPitchAndLoops) {
  VoiceMixer mixer;
  mixer.Update({MakeVoice(1, Clip({0, 0.1f, 0.2f, 0.3f}, 500))});
  // A 500 Hz clip advances half a sample per output frame, so values between samples are
  // interpolated: halfway from 0 to 0.1 is 0.05.
  ExpectSamples(Mix(mixer, 6), {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});

  Voice fast = MakeVoice(2, Clip({0, 0.1f, 0.2f, 0.3f}), 1, true);
  fast.pitch = 2;
  mixer.Update({fast});
  // Pitch 2 reads samples 0 and 2, then position 4 wraps to 0.
  ExpectSamples(Mix(mixer, 4), {0, 0.2f, 0, 0.2f});
}

TEST(VoiceMixerTest, KnownVoicesKeepTheirPlaceAcrossUpdatesAndNewOnesStartWhereTold) {
  VoiceMixer mixer;
  const auto ramp = Clip({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  mixer.Update({MakeVoice(1, ramp)});
  ExpectSamples(Mix(mixer, 2), {0, 0.1f});
  Voice again = MakeVoice(1, ramp);
  again.position = 0;  // the frame's position does not rewind a voice already sounding
  mixer.Update({again});
  ExpectSamples(Mix(mixer, 2), {0.2f, 0.3f});

  Voice seek = MakeVoice(2, ramp);
  // Positions are in seconds: 0.004 s at 1000 Hz is sample 4.
  seek.position = 0.004;  // a new voice (a restart or seek) starts at its position
  mixer.Update({seek});
  ExpectSamples(Mix(mixer, 2), {0.4f, 0.5f});
  // Voice 1 was not in the latest list, so it is gone and only the new voice counts.
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.Update({});
  ExpectSamples(Mix(mixer, 1), {0});
}

TEST(VoiceMixerTest, GainChangesAreRampedOverABuffer) {
  VoiceMixer mixer;
  const auto flat = Clip(std::vector<float>(8, 0.5f));
  mixer.Update({MakeVoice(1, flat, 1)});
  Mix(mixer, 2);
  mixer.Update({MakeVoice(1, flat, 0)});
  // The gain falls from 1 to 0 in four equal steps, with the first already applied to the first
  // frame: 0.5 * 0.75 = 0.375. The last frame lands exactly on the target.
  ExpectSamples(Mix(mixer, 4), {0.375f, 0.25f, 0.125f, 0});
  // Samples 6 and 7 of the eight are still inside the clip, so the silence comes from the gain and
  // not from the clip's end.
  ExpectSamples(Mix(mixer, 2), {0, 0});
}

}  // namespace
}  // namespace engine
