/*
 * Drives the mixer the way a game does: Update hands over the voices of a frame, Mix then fills a
 * buffer, and the samples are compared with values worked out by hand. The mixer carries each
 * voice's place and gain from one call to the next, so the order of Update and Mix calls within a
 * test is part of what is checked. Clips and output both default to 1000 frames a second, so at
 * pitch 1 one output frame uses up one clip frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace engine {
namespace {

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

// The buffer starts at 99, so a sample the mixer leaves unwritten, or adds to instead of setting,
// fails the comparison.
std::vector<float> Mix(VoiceMixer& mixer, int frames, int channels = 1, int rate = 1000) {
  std::vector<float> out(static_cast<std::size_t>(frames) * channels, 99.0f);
  mixer.Mix(out.data(), frames, channels, rate);
  return out;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
  // A size mismatch returns from this helper before the loop can index past the end of expected;
  // the calling test still goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

TEST(VoiceMixerTest, SumsTheVoicesScaledByTheirGainsAndLeavesOutPausedOnes) {
  VoiceMixer mixer;
  Voice paused = MakeVoice(3, Clip({0.9f, 0.9f, 0.9f}));
  paused.paused = true;
  mixer.Update({MakeVoice(1, Clip({0.25f, 0.25f, 0.25f})),
                MakeVoice(2, Clip({0.5f, -0.5f, 0.5f}), 0.4f), paused});
  // First sample: 0.25 + 0.5 * 0.4 = 0.45; second: 0.25 - 0.5 * 0.4 = 0.05. The paused voice would
  // have added 0.9 to each.
  ExpectSamples(Mix(mixer, 3), {0.45f, 0.05f, 0.45f});
  ExpectSamples(Mix(mixer, 2), {0, 0});  // the clips have ended
}

TEST(VoiceMixerTest, OutputIsHeldWithinFullScaleAndChannelsAreMapped) {
  VoiceMixer mixer;
  mixer.Update({MakeVoice(1, Clip({0.8f, 0.8f})), MakeVoice(2, Clip({0.8f, -0.1f}))});
  // The sum is what gets limited: 0.8 + 0.8 = 1.6 comes out as 1, while 0.8 - 0.1 = 0.7 passes
  // unchanged.
  ExpectSamples(Mix(mixer, 2, 2), {1, 1, 0.7f, 0.7f});  // mono goes to both channels

  VoiceMixer stereo;
  stereo.Update({MakeVoice(1, Clip({0.2f, 0.6f}, 1000, 2))});
  ExpectSamples(Mix(stereo, 1, 2), {0.2f, 0.6f});
  // The clip is a single stereo frame, already used up by the mix above, so a new id is needed to
  // hear it from its start.
  stereo.Update({MakeVoice(2, Clip({0.2f, 0.6f}, 1000, 2))});
  ExpectSamples(Mix(stereo, 1, 1), {0.4f});  // averaged for mono output
}

TEST(VoiceMixerTest, ResamplesWithPitchAndLoops) {
  VoiceMixer mixer;
  mixer.Update({MakeVoice(1, Clip({0, 0.1f, 0.2f, 0.3f}, 500))});
  // A 500 Hz clip advances half a frame per output frame; output 1 lies at 0.5, midway between 0
  // and 0.1, hence 0.05.
  ExpectSamples(Mix(mixer, 6), {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});

  Voice fast = MakeVoice(2, Clip({0, 0.1f, 0.2f, 0.3f}), 1, true);
  fast.pitch = 2;
  mixer.Update({fast});
  // At pitch 2 the places are 0, 2, 4, 6, which wrap in the four-frame loop to 0, 2, 0, 2.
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
  // Positions are in seconds: 0.004 s at 1000 Hz is clip frame 4, whose sample is 0.4.
  seek.position = 0.004;  // a new voice (a restart or seek) starts at its position
  mixer.Update({seek});
  ExpectSamples(Mix(mixer, 2), {0.4f, 0.5f});
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.Update({});
  ExpectSamples(Mix(mixer, 1), {0});
}

TEST(VoiceMixerTest, GainChangesAreRampedOverABuffer) {
  VoiceMixer mixer;
  const auto flat = Clip(std::vector<float>(8, 0.5f));
  mixer.Update({MakeVoice(1, flat, 1)});
  // Brings the voice to gain 1 in the mixer, the level the next ramp starts from.
  Mix(mixer, 2);
  mixer.Update({MakeVoice(1, flat, 0)});
  // The ramp reaches its target on the buffer's last frame: gains 0.75, 0.5, 0.25, 0 times 0.5.
  ExpectSamples(Mix(mixer, 4), {0.375f, 0.25f, 0.125f, 0});
  ExpectSamples(Mix(mixer, 2), {0, 0});
}

// Frames mostly repeat the voices of the last one; whatever setting of a known voice changes
// is heard from that update on.
TEST(VoiceMixerTest, KnownVoicesTakeTheSettingsOfEveryUpdate) {
  VoiceMixer mixer;
  // Both clips are constant and looped, so the expected sums depend on the settings alone, not on
  // how far the voices have played.
  Voice motor = MakeVoice(1, Clip(std::vector<float>(100, 0.5f)), 1, true);
  const Voice music = MakeVoice(2, Clip(std::vector<float>(100, 0.25f)), 1, true);
  struct Step {
    const char* what;
    std::function<std::vector<Voice>()> voices;
    float sample;  // a one-sample mix has no ramp: it is at the update's gains
  };
  // The lambdas change the one shared motor, so every step builds on those before it and the table
  // must run in order.
  const Step steps[] = {
      {"both start",
       [&] {
         return std::vector{motor, music};
       },
       0.75f},
      {"nothing changes",
       [&] {
         return std::vector{motor, music};
       },
       0.75f},
      {"a gain",
       [&] {
         motor.gain = 0.5f;
         return std::vector{motor, music};
       },
       0.5f},
      {"paused",
       [&] {
         motor.paused = true;
         return std::vector{motor, music};
       },
       0.25f},
      {"going on at full gain",
       [&] {
         motor.paused = false;
         motor.gain = 1;
         return std::vector{motor, music};
       },
       0.75f},
      {"another clip under the same id",
       [&] {
         motor.clip = Clip(std::vector<float>(100, 0.125f));
         return std::vector{motor, music};
       },
       0.375f},
      {"the other order",
       [&] {
         return std::vector{music, motor};
       },
       0.375f},
      {"one left out", [&] { return std::vector{music}; }, 0.25f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    mixer.Update(s.voices());
    ExpectSamples(Mix(mixer, 1), {s.sample});
  }
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(VoiceMixerTest, AVoiceLeftOutStartsAgainWhereToldAndPitchChangesTakeEffect) {
  VoiceMixer mixer;
  Voice ramp = MakeVoice(1, Clip({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}));
  mixer.Update({ramp});
  ExpectSamples(Mix(mixer, 2), {0, 0.1f});
  ramp.pitch = 2;
  mixer.Update({ramp});
  // The place reached at pitch 1, frame 2, is kept; the new pitch then steps to frame 4.
  ExpectSamples(Mix(mixer, 2), {0.2f, 0.4f});
  // An update without the voice forgets its place, which is why the position set next is obeyed.
  mixer.Update({});
  ramp.position = 0.001;  // one clip frame in
  mixer.Update({ramp});
  ExpectSamples(Mix(mixer, 2), {0.1f, 0.3f});
}

// An id given twice (no audio system does): each copy takes up the place of the first one
// found, update after update.
TEST(VoiceMixerTest, ARepeatedIdTakesUpThePlaceOfItsFirstCopy) {
  VoiceMixer mixer;
  const Voice slow = MakeVoice(1, Clip({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}));
  Voice fast = slow;
  fast.pitch = 2;
  mixer.Update({slow, fast});
  // Second sample: slow is at frame 1 and fast at frame 2, 0.1 + 0.2 = 0.3.
  ExpectSamples(Mix(mixer, 2), {0, 0.3f});
  mixer.Update({slow, fast});  // both go on from the slow copy's place, 2
  // 0.2 + 0.2, then 0.3 + 0.4. Had the fast copy kept its own place, 4, the first sample would be
  // 0.2 + 0.4 = 0.6.
  ExpectSamples(Mix(mixer, 2), {0.4f, 0.7f});
}

}  // namespace
}  // namespace engine
