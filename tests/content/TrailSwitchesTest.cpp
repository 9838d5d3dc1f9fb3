// The off-road trail of levels 14 and 17 as the shipped scene builds it: the levels start in
// the hills' set with the driving music; driving through where the way leaves the road switches
// to the birdsong and closes the lane behind; driving back onto the road switches the hills off
// and the driving music on again. Each volume acts once, and only for a player vehicle.
#include <gtest/gtest.h>

#include "GameplayHost.h"
#include "content/GameData.h"
#include "core/SoundController.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Physics.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

class TrailSwitchesTest : public GameplayHost, public ::testing::WithParamInterface<int> {
 protected:
  static bool Active(const char* name) {
    SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  static const engine::AudioClipPtr& Music() {
    return SoundController::instance->musicSource->clip();
  }
  // Puts the truck on the gate; the volume sees it from the next fixed step on.
  void DriveThrough(const Pose& gate) {
    SceneObject* truck = GameManager::Instance->truck.get();
    truck->transform().SetPositionAndRotation(gate.position + Vec3(0, 0.3f, 0), gate.rotation());
    Seconds(0.2);
  }
};

TEST_P(TrailSwitchesTest, TheMusicAndTheHillsSwitchOnceAtEachEndOfTheTrail) {
  const int level = GetParam();
  LoadLevel(level);
  const LevelSpec& trail = ShippedGameData().data->Level(level);
  ASSERT_TRUE(trail.trailLeave && trail.trailRejoin);
  SoundController& sound = *SoundController::instance;
  EXPECT_TRUE(Active("OffRoad")) << "the level starts in the hills' set";
  EXPECT_TRUE(engine::Scenes::Find(kGameControlScene)) << "the leave volume started the scene";
  EXPECT_EQ(Music(), sound.gamePlayMusic);

  // Something that is not a player vehicle drops into the rejoin volume: nothing happens.
  SceneObject* crate = engine::CreateObject("crate");
  crate->transform().setPosition(trail.trailRejoin->position + Vec3(0, 2.5f, 0));
  crate->AddComponent<engine::BoxCollider>()->setSize(Vec3(1));
  crate->AddComponent<engine::Rigidbody>();
  Seconds(0.2);
  EXPECT_TRUE(Active("TrailRejoin"));
  EXPECT_TRUE(Active("OffRoad"));

  DriveThrough(*trail.trailLeave);
  EXPECT_FALSE(Active("TrailLeave"));
  EXPECT_FALSE(Active("TrailLeaveMusic"));
  EXPECT_TRUE(Active("OffRoad"));
  EXPECT_TRUE(Active("offTerrainCol")) << "the lane driven is closed behind";
  EXPECT_EQ(Music(), sound.birdsSound);
  EXPECT_TRUE(sound.musicSource->isPlaying());

  DriveThrough(*trail.trailRejoin);
  EXPECT_FALSE(Active("TrailRejoin"));
  EXPECT_FALSE(Active("OffRoad"));
  EXPECT_TRUE(Active("onTerrainCol"));
  EXPECT_EQ(Music(), sound.gamePlayMusic);

  // Through the leave gate again: it has acted already.
  DriveThrough(*trail.trailLeave);
  EXPECT_FALSE(Active("OffRoad"));
  EXPECT_EQ(Music(), sound.gamePlayMusic);
}

INSTANTIATE_TEST_SUITE_P(TrailLevels, TrailSwitchesTest, ::testing::Values(14, 17),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(GameplayHost, LevelsOffTheTrailHaveNoSwitchesAndStartWithTheHillsOff) {
  LoadLevel(13);
  EXPECT_FALSE(Find("TrailLeave"));
  EXPECT_TRUE(Find("EnvironmentManager"));
  EXPECT_FALSE(Find("OffRoad")->activeInHierarchy());
}

}  // namespace
}  // namespace content::testing
