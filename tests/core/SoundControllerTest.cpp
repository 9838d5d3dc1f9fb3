/*
 * Checks the sound controller through what the simulated audio device really plays. Build loads a
 * scene holding a controller with two players, named clips and a vehicle mixer; a test then calls
 * the controller, steps a frame so the device acts, and reads its start history or its audible
 * voices. Volumes are followed to three places: the player, the stored key and, for effects, the
 * mixer's decibel value. Keys that should apply at creation must be stored before Build.
 */
#include <cmath>
#include <limits>
#include <string>

#include "CoreFixture.h"
#include "core/PlaySound.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "platform/engine/Audio.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"

namespace core_testing {
namespace {

using engine::AudioClipPtr;

AudioClipPtr TestClip(const std::string& name) {
  // All clips sound the same; the name is what tells them apart in the device's records.
  return engine::ClipSynth().Tone(engine::Wave::Sine, 440, 0.5f).Build(name);
}

class SoundControllerTest : public CoreFixture {
 protected:
  // A controller as a scene sets it up: two players, every clip named after its field, and the
  // vehicle group of a mixer that exposes "volume". Created when the build ends.
  SoundController* Build(const std::string& name = "Sound") {
    SoundController* c = nullptr;
    // c is captured by reference, which works because LoadNow runs this builder before Build
    // returns. The registration stays behind, so loading the same name later without another Build
    // would write to a local that no longer exists.
    engine::Scenes::Register(name, [this, &c, name](engine::Scene&) {
      auto* root = engine::CreateObject(name);
      c = root->AddComponent<SoundController>();
      // The fields are filled inside the builder because the creation step waits for its end. Set
      // after the load, they would be too late for the stored volumes applied at creation.
      c->musicSource = engine::CreateObject("Music", root)->AddComponent<engine::AudioSource>();
      c->sfxSource = engine::CreateObject("Sfx", root)->AddComponent<engine::AudioSource>();
      for (auto [field, clipName] : {std::pair{&c->bgMusic, "bgMusic"},
                                     {&c->buttonClick, "buttonClick"},
                                     {&c->backClick, "backClick"},
                                     {&c->swooshSound, "swooshSound"},
                                     {&c->achievement, "achievement"},
                                     {&c->achvmntUnlocked, "achvmntUnlocked"},
                                     {&c->levelComplete, "levelComplete"},
                                     {&c->birdsSound, "birdsSound"},
                                     {&c->coinCollectSFX, "coinCollectSFX"},
                                     {&c->coinPickSFX, "coinPickSFX"},
                                     {&c->carParked, "carParked"},
                                     {&c->typingSound, "typingSound"},
                                     {&c->gamePlayMusic, "gamePlayMusic"},
                                     {&c->winningBadge, "winningBadge"}})
        *field = TestClip(clipName);
      c->vehicleMixer = mixer;
      c->vehicleAudioMixer = group;
    });
    // Additive, so a second Build leaves the scene of the first controller loaded.
    EXPECT_TRUE(world.LoadNow(name, engine::LoadMode::Additive));
    return c;
  }
  float MixerDb() const {
    // Starts as NaN so that a parameter the mixer does not know fails the comparison instead of
    // passing as 0 dB.
    float db = std::numeric_limits<float>::quiet_NaN();
    mixer->GetFloat("volume", db);
    return db;
  }
  // The clips the device started in the last frame.
  std::vector<std::string> Started() {
    std::vector<std::string> out;
    // The history keeps earlier starts too, so this has to be called before another frame is
    // stepped.
    for (const auto& r : Device().history())
      if (r.frame == engine::Time::frameCount()) out.push_back(r.clip);
    return out;
  }

  // The order of these three members matters: the group is made by the mixer, and exposing the
  // parameter needs both. The bool is there to run that last call during construction.
  std::shared_ptr<engine::AudioMixer> mixer = engine::AudioMixer::Create("VehicleMixer");
  std::shared_ptr<engine::AudioMixerGroup> group = mixer->CreateGroup("Vehicles");
  bool exposed = mixer->ExposeVolume("volume", *group);
};

TEST_F(SoundControllerTest, OneShotsPlayTheirEffectAndMusicSelectionsPlayNothing) {
  SoundController* sound = Build();
  struct Case {
    int value;
    const char* clip;  // "" when nothing may play
  };
  const Case cases[] = {
      {0, "buttonClick"},
      {1, "backClick"},
      {2, "levelComplete"},
      {3, "coinPickSFX"},
      {4, "coinCollectSFX"},
      {5, "carParked"},
      {6, "typingSound"},
      {7, "winningBadge"},
      {8, "swooshSound"},
      {9, "achievement"},
      {10, "achvmntUnlocked"},
      {11, ""},
      {12, ""},
      {13, ""},
      {-1, ""},
  };
  for (const Case& c : cases) {
    // Cast from plain numbers, so the table fixes the numeric value of each selection and can also
    // try -1.
    sound->PlayOneShot(static_cast<AudioClips>(c.value));
    // One frame per case, so the starts read next belong to this selection alone.
    Frames(1);
    const auto started = Started();
    if (*c.clip)
      EXPECT_EQ(started, std::vector<std::string>{c.clip}) << c.value;
    else
      EXPECT_TRUE(started.empty()) << c.value;
  }
}

TEST_F(SoundControllerTest, TwoOneShotsInOneFrameBothSound) {
  SoundController* sound = Build();
  sound->PlayOneShot(AudioClips::coinPick);
  sound->PlayOneShot(AudioClips::coinPick);
  sound->PlayOneShot(AudioClips::button);
  Frames(1);
  EXPECT_EQ(Device().StartCount("coinPickSFX"), 2);
  EXPECT_TRUE(Device().IsAudible("buttonClick"));
  // Two coin voices and one button voice: a new one-shot neither cuts off nor merges with an
  // earlier one of the same clip.
  EXPECT_EQ(Device().Audible().size(), 3u);
}

TEST_F(SoundControllerTest, MusicVolumeFollowsTheStoredValueThenEachMusicsOwn) {
  StoredKeys::MusicVol.Set(0.2f);
  StoredKeys::MusicVolume.Set(0.2f);
  SoundController* sound = Build();
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.2f);  // applied at creation

  // The main menu's start step: menu music, then the settings volumes.
  sound->PlayMusic();
  // Has to follow PlayMusic, which puts the player at 1. In the reverse order the music would play
  // at 1 instead of the stored 0.2.
  sound->SetMusicVolume(StoredKeys::MusicVolume.Get());
  Frames(1);
  ASSERT_EQ(Device().Audible().size(), 1u);
  EXPECT_EQ(Device().Audible()[0].clip->name(), "bgMusic");
  EXPECT_TRUE(Device().Audible()[0].loop);
  EXPECT_FLOAT_EQ(Device().Audible()[0].volume, 0.2f);

  // The level director at level start: driving music at 0.4 whatever is stored.
  sound->GamePlayMusic(AudioClips::gamePlay, 0.4f);
  Frames(1);
  ASSERT_EQ(Device().Audible().size(), 1u);
  EXPECT_EQ(Device().Audible()[0].clip->name(), "gamePlayMusic");
  EXPECT_FLOAT_EQ(Device().Audible()[0].volume, 0.4f);

  // A selection other than the two music ones keeps the clip and restarts it.
  sound->GamePlayMusic(AudioClips::button, 0.3f);
  Frames(1);
  EXPECT_EQ(Device().Audible()[0].clip->name(), "gamePlayMusic");
  EXPECT_FLOAT_EQ(Device().Audible()[0].volume, 0.3f);

  // The level-complete panel's menu music plays at 1.
  sound->PlayMusic();
  Frames(1);
  EXPECT_EQ(Device().Audible()[0].clip->name(), "bgMusic");
  EXPECT_FLOAT_EQ(Device().Audible()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(StoredKeys::MusicVol.Get(), 0.2f);  // only SetMusicVolume stores

  sound->StopMusic();
  Frames(1);
  EXPECT_TRUE(Device().Audible().empty());
}

TEST_F(SoundControllerTest, EffectVolumeSetsPlayerMixerAndStore) {
  SoundController* sound = Build();
  struct Case {
    float volume;
    float db;
  };
  // The mixer gets 20 * log10(volume): 0.5 gives about -6.02 dB and 0.1 gives -20 dB. Zero has no
  // logarithm, so it takes the mixer's silent level instead.
  for (const Case& c : {Case{0.5f, -6.0206f}, Case{1.0f, 0.0f}, Case{0.1f, -20.0f},
                        Case{0.0f, engine::AudioMixer::kSilentDb}}) {
    sound->SetSFXVolume(c.volume);
    EXPECT_NEAR(MixerDb(), c.db, 1e-3) << c.volume;
    EXPECT_FLOAT_EQ(sound->sfxSource->volume(), c.volume);
    EXPECT_FLOAT_EQ(StoredKeys::SfxVol.Get(), c.volume);
  }
  // The last case was 0, and the group itself is now silent: the exposed parameter drives the
  // group's level rather than being a number kept beside it.
  EXPECT_FLOAT_EQ(group->volumeDb(), engine::AudioMixer::kSilentDb);
}

TEST_F(SoundControllerTest, StoredEffectVolumeReachesTheMixerAtCreation) {
  // Stored before Build, since no setter is called afterwards; the creation step alone must carry
  // it to the player and the mixer.
  StoredKeys::SfxVol.Set(0.5f);
  SoundController* sound = Build();
  EXPECT_NEAR(MixerDb(), -6.0206f, 1e-3);
  EXPECT_FLOAT_EQ(sound->sfxSource->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 1.0f);  // absent "MusicVol" reads 1
}

TEST_F(SoundControllerTest, VolumeThatIsNotANumberIsRefusedAndNothingIsLost) {
  SoundController* sound = Build();
  sound->SetSFXVolume(0.5f);
  sound->SetMusicVolume(0.3f);
  const auto seq = engine::Log::Capture().NextSeq();
  sound->SetSFXVolume(std::numeric_limits<float>::quiet_NaN());
  // Infinity is refused like NaN. Each refused call writes one line and leaves the player, the
  // store and the mixer at their last good values.
  sound->SetMusicVolume(std::numeric_limits<float>::infinity());
  EXPECT_EQ(LinesSince(seq).size(), 2u);
  EXPECT_FLOAT_EQ(StoredKeys::SfxVol.Get(), 0.5f);
  EXPECT_FLOAT_EQ(StoredKeys::MusicVol.Get(), 0.3f);
  EXPECT_NEAR(MixerDb(), -6.0206f, 1e-3);
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.3f);
}

TEST_F(SoundControllerTest, FirstControllerIsKeptAndMusicRunsOnAcrossSceneLoads) {
  SoundController* first = Build("Sound");
  SoundController* second = Build("Sound2");
  EXPECT_EQ(SoundController::instance.get(), first);
  first->PlayMusic();
  Seconds(0.25);
  engine::Scenes::Register("Next", [](engine::Scene&) {});
  // Single mode replaces both scenes that Build loaded, so the controllers survive only if they
  // are kept apart from their scenes.
  ASSERT_TRUE(world.LoadNow("Next", engine::LoadMode::Single));
  Seconds(0.25);
  EXPECT_FALSE(first->isDestroyed());
  EXPECT_FALSE(second->isDestroyed());
  EXPECT_EQ(SoundController::instance.get(), first);
  EXPECT_TRUE(first->musicSource->isPlaying());
  EXPECT_EQ(Device().StartCount("bgMusic"), 1);  // one start: the load did not restart it
  // About half a second has played in total; music restarted by the load would stand near 0.25.
  EXPECT_GT(first->musicSource->time(), 0.4f);
}

TEST_F(SoundControllerTest, PlaySoundPlaysTheSwoosh) {
  Build();
  // The component is handed no controller, so it has to reach the one Build made by itself.
  engine::CreateObject("Panel")->AddComponent<PlaySound>()->PlaySwooshSound();
  Frames(1);
  EXPECT_EQ(Started(), std::vector<std::string>{"swooshSound"});
}

}  // namespace
}  // namespace core_testing
