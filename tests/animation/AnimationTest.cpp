// Keyframed local-transform clips: sampling between and beyond keys, playing in game time,
// the last frame holding, restarts and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine_core/WorldFixture.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

Quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), engine::kUp);
}
float YawOf(const SceneObject& o) {
  const Vec3 f = o.transform().localRotation() * engine::kForward;
  return glm::degrees(std::atan2(f.x, f.z));
}

class AnimationTest : public engine::testing::WorldFixture {
 protected:
  static constexpr double kStep = 0.05;

  AnimationTest() {
    root = engine::CreateObject("Holder");
    gate = engine::CreateObject("Gate", root);
    gate->transform().setLocalPosition({9, 9, 9});
    animation = root->AddComponent<engine::Animation>();
    // Gate: from (0,0,0) facing +z to (2,0,0) turned 90 degrees in 1 s, then up to y 4 by 2 s.
    auto swing = std::make_shared<engine::AnimationClip>("Swing");
    swing->AddKey("Gate", 1, {2, 0, 0}, Yaw(90));
    swing->AddKey("Gate", 0, {0, 0, 0}, Yaw(0));  // out of order on purpose
    swing->AddPositionKey("Gate", 2, {2, 4, 0});
    animation->AddClip(swing);
    auto back = std::make_shared<engine::AnimationClip>("Back");
    back->AddPositionKey("Gate", 0, {-1, 0, 0}).AddPositionKey("Gate", 0.5f, {-2, 0, 0});
    animation->AddClip(back);
  }
  void Run(double seconds) { Seconds(seconds, kStep); }
  Vec3 GatePos() const { return gate->transform().localPosition(); }

  SceneObject* root = nullptr;
  SceneObject* gate = nullptr;
  engine::Animation* animation = nullptr;
};

TEST_F(AnimationTest, ClipSamplesLinearlyBetweenKeysAndHoldsAtTheEnds) {
  const engine::AnimationClip& clip = *animation->GetClip("Swing");
  EXPECT_FLOAT_EQ(clip.length(), 2.0f);
  struct Case {
    float time;
    Vec3 position;
    float yaw;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, 0},     {0.25f, {0.5f, 0, 0}, 22.5f}, {1, {2, 0, 0}, 90},
      {1.5f, {2, 2, 0}, 90}, {2, {2, 4, 0}, 90},           {7, {2, 4, 0}, 90},
  };
  for (const Case& c : cases) {
    clip.Sample(*root, c.time);
    EXPECT_NEAR(glm::distance(GatePos(), c.position), 0, 1e-4f) << "t " << c.time;
    EXPECT_NEAR(YawOf(*gate), c.yaw, 1e-3f) << "t " << c.time;
  }
}

TEST_F(AnimationTest, PlaysInGameTimeFreezesWhilePausedAndKeepsTheLastFrame) {
  ASSERT_TRUE(animation->Play("Swing"));
  // The first frame shows at once, before any time passes.
  EXPECT_EQ(GatePos(), Vec3(0, 0, 0));
  Run(0.5);
  EXPECT_NEAR(GatePos().x, 1.0f, 1e-3f);
  engine::Time::setTimeScale(0);
  Run(3);
  EXPECT_NEAR(GatePos().x, 1.0f, 1e-3f);
  EXPECT_TRUE(animation->IsPlaying("Swing"));
  engine::Time::setTimeScale(1);
  Run(1.0);
  EXPECT_NEAR(GatePos().y, 2.0f, 1e-3f);
  Run(1.0);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(animation->currentClip(), "Swing");
  EXPECT_EQ(GatePos(), Vec3(2, 4, 0));
  // Once over, the clip no longer writes: a pose given afterwards stays.
  gate->transform().setLocalPosition({5, 5, 5});
  Run(0.5);
  EXPECT_EQ(GatePos(), Vec3(5, 5, 5));
}

TEST_F(AnimationTest, PlayRestartsAndSwitchesClips) {
  animation->Play("Swing");
  Run(0.5);
  animation->Play("Swing");
  EXPECT_EQ(GatePos(), Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(animation->time(), 0);
  Run(0.25);
  animation->Play("Back");
  Run(1);
  EXPECT_EQ(GatePos(), Vec3(-2, 0, 0));
  // "Back" has no rotation keys: the rotation the other clip left stays.
  EXPECT_NEAR(YawOf(*gate), 22.5f, 0.5f);
}

TEST_F(AnimationTest, BadInputIsReportedAndChangesNothing) {
  animation->Play("Swing");
  Run(0.5);
  const Vec3 before = GatePos();
  const auto seq = engine::Log::Capture().NextSeq();
  EXPECT_FALSE(animation->Play("Nope"));
  EXPECT_TRUE(animation->IsPlaying("Swing"));
  EXPECT_EQ(GatePos(), before);

  engine::AnimationClip clip("Broken");
  clip.AddPositionKey("Gate", -1, {1, 1, 1}).AddPositionKey("Gate", NAN, {1, 1, 1});
  EXPECT_FLOAT_EQ(clip.length(), 0);
  EXPECT_TRUE(clip.tracks().empty() || clip.tracks()[0].positions.empty());
  // A path naming no object is skipped.
  engine::AnimationClip stray("Stray");
  stray.AddPositionKey("Missing/Child", 0, {3, 3, 3});
  stray.Sample(*root, 0);
  EXPECT_EQ(GatePos(), before);
  EXPECT_EQ(engine::Log::Capture().Since(seq).lines.size(), 3u);
}

}  // namespace
