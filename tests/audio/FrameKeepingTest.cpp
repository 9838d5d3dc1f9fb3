// The audio frame keeps what it can from one frame to the next (the players it found at the
// frame's start, the frame storage it swaps with the device, the group gains, the mixer's voice
// list). Each case changes something between or within frames and checks that what the device
// and the system report follows at once.
#include <functional>
#include <string>
#include <vector>

#include "AudioFixture.h"

namespace engine::testing {
namespace {

// Runs a step once, in its next update (so inside a frame, between the audio system's frame
// start and frame end).
class DuringUpdate final : public Component {
 public:
  std::function<void()> step;

 protected:
  void OnUpdate() override {
    if (auto run = std::move(step)) run();
    step = nullptr;
  }
};

class FrameKeepingTest : public AudioFixture {
 protected:
  FrameKeepingTest() {
    motor = Player("Truck");
    motor->setClip(LevelClip("motor", 0.25f, 10));
    motor->setLoop(true);
    music = Player("Music");
    music->setClip(LevelClip("music", 0.125f, 10));
    music->setLoop(true);
    sfx = Player("Sfx");
    hook = CreateObject("Hook")->AddComponent<DuringUpdate>();
  }

  // "clip@source:gain" of every voice, in frame order.
  static std::vector<std::string> Describe(const AudioFrame& frame) {
    std::vector<std::string> out;
    for (const Voice& v : frame.voices)
      out.push_back(v.clip->name() + "@" + v.sourceName + ":" + std::to_string(v.gain) +
                    (v.paused ? " paused" : ""));
    return out;
  }
  // The system's last frame and the device's latest one are the same frame.
  void ExpectFrame(const std::vector<std::string>& expected) {
    EXPECT_EQ(Describe(audio.lastFrame()), expected);
    EXPECT_EQ(Describe(device.latest()), expected);
    EXPECT_EQ(audio.lastFrame().frame, world.frameCount());
    EXPECT_EQ(device.latest().frame, world.frameCount());
  }

  AudioSource* motor = nullptr;
  AudioSource* music = nullptr;
  AudioSource* sfx = nullptr;
  DuringUpdate* hook = nullptr;
};

// The ":gain" part of a described voice.
std::string G(float gain) {
  std::string text = ":";
  text += std::to_string(gain);
  return text;
}

TEST_F(FrameKeepingTest, EveryFrameReportsTheVoicesOfThatFrame) {
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> voices;
    float mix;  // one output sample of the frame's voices
  };
  const std::vector<Step> steps = {
      {"the motor starts", [&] { motor->Play(); }, {"motor@Truck" + G(1)}, 0.25f},
      {"the music joins",
       [&] { music->Play(); },
       {"motor@Truck" + G(1), "music@Music" + G(1)},
       0.375f},
      {"a click over them",
       [&] { sfx->PlayOneShot(LevelClip("click", 0.5f, 0.05)); },
       {"motor@Truck" + G(1), "music@Music" + G(1), "click@Sfx" + G(1)},
       0.875f},
      {"nothing changes",
       [&] {},
       {"motor@Truck" + G(1), "music@Music" + G(1), "click@Sfx" + G(1)},
       0.875f},
      {"the motor quietens",
       [&] { motor->setVolume(0.5f); },
       {"motor@Truck" + G(0.5f), "music@Music" + G(1), "click@Sfx" + G(1)},
       0.75f},
      {"the click has ended",
       [&] { Frames(2); },
       {"motor@Truck" + G(0.5f), "music@Music" + G(1)},
       0.25f},
      {"the motor stops", [&] { motor->Stop(); }, {"music@Music" + G(1)}, 0.125f},
      {"the music pauses", [&] { music->Pause(); }, {"music@Music" + G(1) + " paused"}, 0.0f},
      {"the music goes on, muted",
       [&] {
         music->UnPause();
         music->setMute(true);
       },
       {"music@Music" + G(0)},
       0.0f},
      {"the truck is renamed and starts again",
       [&] {
         motor->gameObject()->setName("Lorry");
         motor->Play();
       },
       {"motor@Lorry" + G(0.5f), "music@Music" + G(0)},
       0.125f},
      {"the music's player is destroyed",
       [&] { Destroy(music->gameObject()); },
       {"motor@Lorry" + G(0.5f)},
       0.125f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    Frames(1);
    ExpectFrame(s.voices);
    // The mix ramps to a new gain over its buffer: the second sample is at the frame's gains.
    float out[2] = {};
    device.Mix(out, 2, 1, 1000);
    EXPECT_NEAR(out[1], s.mix, 1e-6f);
  }
}

TEST_F(FrameKeepingTest, PlayersThatComeOrGoWithinAFrameAreHeardFromThatFrame) {
  motor->Play();
  music->Play();
  Frames(1);

  hook->step = [&] {
    Destroy(music->gameObject());
    auto* horn = Player("Horn");
    horn->setClip(LevelClip("horn", 0.5f, 1));
    horn->Play();
  };
  Frames(1);
  ExpectFrame({"motor@Truck" + G(1), "horn@Horn" + G(1)});

  hook->step = [&] {
    motor->setEnabled(false);
    motor->setEnabled(true);  // registered again: now after the horn
    motor->Play();
    sfx->gameObject()->SetActive(false);
    sfx->gameObject()->SetActive(true);
    sfx->PlayOneShot(LevelClip("click", 0.125f, 1));
  };
  Frames(1);
  ExpectFrame({"horn@Horn" + G(1), "motor@Truck" + G(1), "click@Sfx" + G(1)});
  ASSERT_EQ(device.history().size(), 5u);
  EXPECT_EQ(device.history()[3].clip, "motor") << "started again: a new voice";
  EXPECT_EQ(device.history()[4].clip, "click");
}

TEST_F(FrameKeepingTest, GroupGainsFollowEveryVolumeOfTheirMixer) {
  auto mixer = AudioMixer::Create("Game");
  auto effects = mixer->CreateGroup("Effects");
  auto vehicles = mixer->CreateGroup("Vehicles", effects.get());
  ASSERT_TRUE(mixer->ExposeVolume("effects", *effects));
  ASSERT_TRUE(mixer->ExposeVolume("master", *mixer->master()));
  motor->setOutputGroup(vehicles);
  motor->Play();
  music->setOutputGroup(effects);
  music->Play();
  Frames(1);
  ExpectFrame({"motor@Truck" + G(1), "music@Music" + G(1)});

  struct Case {
    const char* what;
    std::function<void()> change;
    float motorGain, musicGain;
  };
  const float half = Audio::DecibelsToGain(-6.0f);
  const Case cases[] = {
      {"a parent's volume", [&] { mixer->SetFloat("effects", -6.0f); }, half, half},
      {"the master's volume", [&] { mixer->SetFloat("master", -6.0f); }, half * half, half * half},
      {"back to the exposed value", [&] { mixer->ClearFloat("effects"); }, half, half},
      {"silence", [&] { mixer->SetFloat("master", AudioMixer::kSilentDb); }, 0, 0},
      {"a group made under a changed one",
       [&] {
         mixer->ClearFloat("master");
         mixer->SetFloat("effects", -6.0f);
         motor->setOutputGroup(mixer->CreateGroup("Cars", effects.get()));
       },
       half, half},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    Frames(1);
    ExpectFrame({"motor@Truck" + G(c.motorGain), "music@Music" + G(c.musicGain)});
  }
}

}  // namespace
}  // namespace engine::testing
