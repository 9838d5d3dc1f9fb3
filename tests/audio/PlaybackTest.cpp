/*
 * Drives audio sources through whole frames and checks what reaches the recording device. A source
 * has one main clip, started by Play, and any number of one-shots beside it. Tests change the
 * source, step the world with Frames, then look at the source's own state, the device's list of
 * audible clips and a single mixed sample. A frame is 1/60 s, and a sound's first frame presents
 * it at time 0, so after n frames its time is (n - 1)/60.
 */
#include <algorithm>

#include "AudioFixture.h"

namespace engine::testing {
namespace {

class PlaybackTest : public AudioFixture {};

TEST_F(PlaybackTest, TwoOneShotsStartedInOneFrameBothSound) {
  AudioSource* sfx = Player("Sfx");
  sfx->PlayOneShot(LevelClip("click", 0.25f, 0.2), 1.0f);
  sfx->PlayOneShot(LevelClip("coin", 0.5f, 0.2), 0.2f);
  Frames(1);

  ASSERT_EQ(device.history().size(), 2u);
  // Both starts must carry the same frame number: the second one-shot neither replaces the first
  // nor waits for it.
  for (const auto& r : device.history()) {
    EXPECT_EQ(r.source, "Sfx");
    EXPECT_TRUE(r.oneShot);
    EXPECT_EQ(r.frame, device.history().front().frame);
  }
  EXPECT_TRUE(device.IsAudible("click"));
  EXPECT_TRUE(device.IsAudible("coin"));
  // The second argument of PlayOneShot scales the clip: 0.25 + 0.5 * 0.2 = 0.35.
  EXPECT_NEAR(MixOne(), 0.25f + 0.5f * 0.2f, 1e-6f);
  EXPECT_EQ(sfx->oneShotCount(), 2);
}

// A player starting a clip made later has it made then, on the game's thread, so the mixer
// finds the sound ready.
TEST_F(PlaybackTest, ClipsMadeLaterAreMadeAsTheyStart) {
  // A plain int is enough, since both makers run inside the calls below on this thread.
  int made = 0;
  AudioSource* player = Player("Music");
  player->setClip(AudioClip::Later("music", [&] {
    ++made;
    return LevelClip("music", 0.2f, 0.5);
  }));
  AudioSource* shots = Player("Shots");
  const AudioClipPtr chime = AudioClip::Later("chime", [&] {
    ++made;
    return LevelClip("chime", 0.1f, 0.25);
  });
  Frames(2);
  EXPECT_EQ(made, 0) << "nothing is made before it plays";
  player->Play();
  shots->PlayOneShot(chime);
  // Checked before another frame runs, so the making must happen inside Play and PlayOneShot
  // themselves.
  EXPECT_EQ(made, 2);
  Frames(1);
  EXPECT_TRUE(device.IsAudible("music"));
  EXPECT_TRUE(device.IsAudible("chime"));
  EXPECT_NEAR(MixOne(), 0.3f, 1e-4f);
}

TEST_F(PlaybackTest, ClipsEndAfterTheirLengthUnlessLooped) {
  AudioSource* once = Player("Once");
  once->setClip(LevelClip("fanfare", 0.1f, 0.5));
  once->Play();
  AudioSource* looped = Player("Loop");
  looped->setClip(LevelClip("music", 0.1f, 0.5));
  looped->setLoop(true);
  looped->Play();
  AudioSource* shots = Player("Shots");
  shots->PlayOneShot(LevelClip("chime", 0.1f, 0.25));

  Frames(1);  // every sound reaches the device at its start
  EXPECT_FLOAT_EQ(once->time(), 0.0f);
  Frames(14);  // 14/60 s in
  EXPECT_TRUE(shots->isPlaying());
  // 16/60 s is about 0.267 s, past the chime's end; the check before, at 14/60 s or 0.233 s, was
  // still inside it.
  Frames(2);  // past 0.25 s
  EXPECT_FALSE(shots->isPlaying());
  EXPECT_EQ(shots->oneShotCount(), 0);

  Frames(12);  // 28/60 s in
  EXPECT_TRUE(once->isPlaying());
  EXPECT_NEAR(once->time(), 28.0 / 60, 1e-4);
  Frames(2);  // past 0.5 s
  EXPECT_FALSE(once->isPlaying());
  // A clip that has run out leaves the player rewound to its start.
  EXPECT_FLOAT_EQ(once->time(), 0.0f);
  EXPECT_FALSE(device.IsAudible("fanfare"));

  EXPECT_TRUE(looped->isPlaying());
  // 30/60 s is exactly one turn of the 0.5 s clip, so the time has wrapped to 0 while the voice
  // goes on.
  EXPECT_NEAR(looped->time(), 30.0 / 60 - 0.5, 1e-4);
  EXPECT_TRUE(device.IsAudible("music"));
  EXPECT_EQ(device.StartCount("music"), 1) << "a loop is one voice, not a new start per turn";
}

TEST_F(PlaybackTest, GlobalPauseHoldsEveryPlayerAndSilencesTheMix) {
  AudioSource* music = Player("Music");
  music->setClip(LevelClip("menu", 0.3f, 10));
  music->setLoop(true);
  music->Play();
  AudioSource* ui = Player("Ui");
  ui->setIgnoreGlobalPause(true);
  Frames(11);
  const float before = music->time();
  EXPECT_NEAR(before, 10.0 / 60, 1e-4);

  // The pause is global state; the fixture's destructor lifts it so that it cannot reach the next
  // test.
  Audio::SetPaused(true);
  AudioSource* sfx = Player("Sfx");
  sfx->PlayOneShot(LevelClip("type", 0.2f, 0.1));  // started during the pause: waits
  ui->PlayOneShot(LevelClip("click", 0.1f, 0.1));
  // Half a second, longer than either 0.1 s one-shot: only the one on the player that ignores the
  // pause may run out.
  Frames(30);
  EXPECT_FLOAT_EQ(music->time(), before);
  EXPECT_TRUE(music->isPlaying()) << "the global pause is not a stop";
  EXPECT_EQ(sfx->oneShotCount(), 1);
  EXPECT_FALSE(device.IsAudible("menu"));
  EXPECT_FALSE(device.IsAudible("type"));
  EXPECT_EQ(ui->oneShotCount(), 0) << "a player that ignores the pause goes on";
  EXPECT_FLOAT_EQ(MixOne(), 0.0f);

  Audio::SetPaused(false);
  Frames(1);
  // Time goes on from where it was held, by one frame; the 30 paused frames are not caught up.
  EXPECT_NEAR(music->time(), before + 1.0 / 60, 1e-4);
  EXPECT_TRUE(device.IsAudible("type"));
  EXPECT_NEAR(MixOne(), 0.3f + 0.2f, 1e-6f);
}

TEST_F(PlaybackTest, PauseStopAndClipChangesOfOnePlayer) {
  AudioSource* music = Player("Music");
  music->setClip(LevelClip("menu", 0.3f, 10));
  music->Play();
  music->PlayOneShot(LevelClip("swoosh", 0.1f, 5));
  Frames(7);
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  Frames(10);
  EXPECT_NEAR(music->time(), 6.0 / 60, 1e-4);
  // Pausing a player holds its one-shots as well as its main clip.
  EXPECT_TRUE(device.Audible().empty());
  music->UnPause();
  Frames(1);
  EXPECT_NEAR(music->time(), 7.0 / 60, 1e-4);

  // The new clip is not started by being set; it would need its own Play. That is why only the
  // one-shot is audible after the next frame.
  music->setClip(LevelClip("driving", 0.3f, 10));  // another clip stops the old one
  EXPECT_FLOAT_EQ(music->time(), 0.0f);
  EXPECT_TRUE(music->isPlaying()) << "the one-shot still plays";
  Frames(1);
  EXPECT_FALSE(device.IsAudible("menu"));
  EXPECT_FALSE(device.IsAudible("driving"));
  EXPECT_TRUE(device.IsAudible("swoosh"));
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  // Stop, unlike a change of clip, drops the one-shots too.
  EXPECT_EQ(music->oneShotCount(), 0);
  Frames(1);
  EXPECT_TRUE(device.Audible().empty());
}

TEST_F(PlaybackTest, InactiveOrDisabledPlayersDoNotPlayAndStopWhenHidden) {
  AudioSource* player = Player("Truck");
  player->setClip(LevelClip("motor", 0.2f, 10));
  player->setLoop(true);
  player->Play();
  Frames(2);
  player->gameObject()->SetActive(false);
  // The player reports the stop at once, while the device learns of it with the next frame.
  EXPECT_FALSE(player->isPlaying());
  Frames(1);
  EXPECT_FALSE(device.IsAudible("motor"));

  player->Play();
  player->PlayOneShot(LevelClip("horn", 0.2f, 1));
  // Starts asked of an inactive object do not take, and neither does Play on a disabled player
  // below.
  EXPECT_FALSE(player->isPlaying());
  player->gameObject()->SetActive(true);
  player->setEnabled(false);
  player->Play();
  EXPECT_FALSE(player->isPlaying());

  player->setEnabled(true);
  player->setPlayOnEnable(true);
  // The flag acts on the change to enabled, so the player is switched off and on again. No Play
  // call follows: the clip set at the top is what starts.
  player->setEnabled(false);
  player->setEnabled(true);  // plays on being enabled
  Frames(1);
  EXPECT_TRUE(device.IsAudible("motor"));
}

TEST_F(PlaybackTest, MutedPlayerRunsOnSilently) {
  AudioSource* player = Player("Music");
  player->setClip(LevelClip("menu", 0.3f, 10));
  player->setMute(true);
  player->setVolume(2.0f);  // clamped
  EXPECT_FLOAT_EQ(player->volume(), 1.0f);
  player->Play();
  Frames(5);
  EXPECT_TRUE(player->isPlaying());
  // Time advances as for an audible player, 4/60 s after five frames, so unmuting would join the
  // clip midway.
  EXPECT_NEAR(player->time(), 4.0 / 60, 1e-4);
  EXPECT_FALSE(device.IsAudible("menu"));
  EXPECT_FLOAT_EQ(MixOne(), 0.0f);
}

// Built on the plain world fixture because the audio fixture adds the audio system in its
// constructor, and this test needs players that exist before it. The pause reset is therefore
// repeated here.
class LateAudioSystemTest : public WorldFixture {
 protected:
  void TearDown() override {
    Audio::SetPaused(false);
    WorldFixture::TearDown();
  }
};

TEST_F(LateAudioSystemTest, SystemAddedLaterPicksUpEnabledPlayers) {
  auto* player = CreateObject("Music")->AddComponent<AudioSource>();
  player->setClip(LevelClip("menu", 0.3f, 10));
  // Play comes before there is any audio system; the player has to keep that state until a system
  // arrives to pick it up.
  player->Play();
  auto& audio = world.AddSystem<AudioSystem>();
  Frames(1);
  EXPECT_TRUE(audio.deviceAs<NullAudioDevice>()->IsAudible("menu"));
}

}  // namespace
}  // namespace engine::testing
