/*
 * Checks how volumes set in decibels on mixer groups reach the gain of a playing source. The
 * fixture routes one looping player into a group and exposes that group's volume under a parameter
 * name. Tests set the parameter, run a frame so the audio system hands out fresh voices, and read
 * the gain from the voice list. The conversion functions are also checked alone.
 */
#include <cmath>
#include <limits>

#include "AudioFixture.h"

namespace engine::testing {
namespace {

class MixerTest : public AudioFixture {
 protected:
  MixerTest() {
    mixer = AudioMixer::Create("Vehicles");
    group = mixer->CreateGroup("Vehicles");
    mixer->ExposeVolume("volume", *group);
    motor = Player("Truck");
    motor->setOutputGroup(group);
    motor->setClip(LevelClip("motor", 0.5f, 10));
    motor->setLoop(true);
    motor->Play();
  }
  // The gain the device applies to the motor this frame.
  float MotorGain() {
    // The voice list belongs to the last frame, so a changed volume is visible only after another
    // one has run.
    Frames(1);
    for (const Voice& v : audio.lastFrame().voices)
      if (v.clip->name() == "motor") return v.gain;
    ADD_FAILURE() << "the motor does not play";
    // No expected gain is negative, so the caller's comparison fails as well.
    return -1;
  }

  std::shared_ptr<AudioMixer> mixer;
  std::shared_ptr<AudioMixerGroup> group;
  AudioSource* motor = nullptr;
};

TEST_F(MixerTest, VolumeParameterInDecibelsScalesThePlayersOfItsGroup) {
  struct Case {
    float decibels;
    float gain;
    float stored;
  };
  // Gain is 10^(dB/20), so -20 dB gives 0.1. Values outside the range are stored clamped: 40 dB
  // ends at the maximum, whose gain is 10, and -200 dB at the silent floor, whose gain is exactly
  // 0.
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},
      {-6.02f, 0.5f, -6.02f},  // an effect volume of 0.5
      {-20.0f, 0.1f, -20.0f},
      {-std::numeric_limits<float>::infinity(), 0.0f, AudioMixer::kSilentDb},  // volume 0
      {-200.0f, 0.0f, AudioMixer::kSilentDb},
      {40.0f, 10.0f, AudioMixer::kMaxDb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    ASSERT_TRUE(mixer->SetFloat("volume", c.decibels));
    // Starts at a value no row expects, so a read that succeeds without writing is noticed.
    float stored = 1;
    ASSERT_TRUE(mixer->GetFloat("volume", stored));
    EXPECT_FLOAT_EQ(stored, c.stored);
    EXPECT_NEAR(MotorGain(), c.gain, 1e-3f);
  }
  mixer->SetFloat("volume", -6.02f);
  Frames(1);
  // The clip's level of 0.5 times a gain of 0.5.
  EXPECT_NEAR(MixOne(), 0.25f, 1e-3f);
}

TEST_F(MixerTest, GroupGainsMultiplyWithThePlayerVolume) {
  motor->setVolume(0.5f);
  // A child group without players must not change the gain of its parent's player.
  mixer->CreateGroup("Cars", group.get());
  ASSERT_TRUE(mixer->ExposeVolume("master", *mixer->master()));
  mixer->SetFloat("volume", -6.02f);
  mixer->SetFloat("master", -6.02f);
  // Player, group and master each contribute about 0.5, giving 0.125; clearing the master
  // parameter below takes its factor back to 1, leaving 0.25.
  EXPECT_NEAR(MotorGain(), 0.5f * 0.5f * 0.5f, 1e-3f);
  EXPECT_TRUE(mixer->ClearFloat("master"));
  EXPECT_NEAR(MotorGain(), 0.25f, 1e-3f);
}

TEST_F(MixerTest, UnknownParametersAndBadValuesChangeNothing) {
  mixer->SetFloat("volume", -10.0f);
  float out = 123;
  // Names must match whole and in case; a failed read leaves the caller's variable as it was.
  EXPECT_FALSE(mixer->SetFloat("Volume", 0.0f));
  EXPECT_FALSE(mixer->GetFloat("vol", out));
  EXPECT_FLOAT_EQ(out, 123.0f);
  // NaN is refused rather than clamped, so the earlier -10 dB stays.
  EXPECT_FALSE(mixer->SetFloat("volume", std::nanf("")));
  ASSERT_TRUE(mixer->GetFloat("volume", out));
  EXPECT_FLOAT_EQ(out, -10.0f);

  const auto before = Log::Capture().NextSeq();
  EXPECT_FALSE(mixer->ExposeVolume("volume", *group)) << "the name is taken";
  EXPECT_EQ(mixer->CreateGroup("Vehicles"), nullptr) << "the group name is taken";
  auto other = AudioMixer::Create("Other");
  // A mixer exposes only groups of its own.
  EXPECT_FALSE(mixer->ExposeVolume("foreign", *other->master()));
  EXPECT_EQ(Log::Capture().Since(before).lines.size(), 3u);
}

TEST(DecibelsTest, ConversionsMatchTheSettingsFormula) {
  EXPECT_FLOAT_EQ(Audio::DecibelsToGain(0), 1.0f);
  EXPECT_NEAR(Audio::DecibelsToGain(-6.02f), 0.5f, 1e-3f);
  EXPECT_NEAR(Audio::GainToDecibels(0.5f), -6.0206f, 1e-3f);
  EXPECT_FLOAT_EQ(Audio::GainToDecibels(1), 0.0f);
  // The logarithm of 0 is minus infinity, so the silent floor stands in for it; the floor converts
  // back to exactly 0, and silence survives the round trip.
  EXPECT_FLOAT_EQ(Audio::GainToDecibels(0), AudioMixer::kSilentDb);
  EXPECT_FLOAT_EQ(Audio::DecibelsToGain(AudioMixer::kSilentDb), 0.0f);
  EXPECT_FLOAT_EQ(Audio::DecibelsToGain(std::nanf("")), 0.0f);
}

}  // namespace
}  // namespace engine::testing
