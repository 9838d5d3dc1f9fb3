// The markers' confetti: a burst that goes out 1.99 s (game time) after each start, fountains
// and the celebration camera that stay on, and a burst put out with its marker.
#include <gtest/gtest.h>

#include "content/MarkerBuilder.h"
#include "engine_core/WorldFixture.h"
#include "gameplay/FireWorks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace {

using engine::SceneObject;

class FireWorksTest : public engine::testing::WorldFixture {
 protected:
  // The frame step has to be finer than the gaps around the 1.99 s stop that the tests probe, the
  // smallest being 0.01 s.
  static constexpr double kStep = 0.01;
  FireWorksTest() {
    marker = BuildParkingMarker(CarParkingMarkerSpec());
    // The builder returns the marker switched off, so it is turned on before any effect is played.
    marker->SetActive(true);
    fireWorks = marker->GetComponent<FireWorks>();
  }
  void Run(double seconds) { Seconds(seconds, kStep); }
  // True only if there are burst objects and all of them are on. A false result therefore means
  // that at least one is off, not that the whole burst is out.
  bool BurstOn() const {
    for (auto& o : fireWorks->confettiExplosion)
      if (!o->activeSelf()) return false;
    return !fireWorks->confettiExplosion.empty();
  }
  bool FountainOn() const {
    for (auto& o : fireWorks->confettiFountain)
      if (!o->activeSelf()) return false;
    return !fireWorks->confettiFountain.empty();
  }

  SceneObject* marker = nullptr;
  FireWorks* fireWorks = nullptr;
};

TEST_F(FireWorksTest, MarkerIsBuiltSwitchedOffWithItsEffectsOff) {
  SceneObject* built = BuildParkingMarker(TruckParkingMarkerSpec());
  EXPECT_FALSE(built->activeSelf());
  EXPECT_EQ(built->tag(), "TruckParking");
  auto* box = built->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isTrigger());
  auto* effects = built->GetComponent<FireWorks>();
  ASSERT_EQ(effects->confettiExplosion.size(), 2u);
  ASSERT_EQ(effects->confettiFountain.size(), 2u);
  EXPECT_FALSE(effects->confettiExplosion[0]->activeSelf());
  EXPECT_FALSE(effects->confettiFountain[0]->activeSelf());
  ASSERT_TRUE(effects->cameraRot);
  EXPECT_FALSE(effects->cameraRot->activeSelf());
  // The celebration camera looks at the bay.
  const engine::Transform& cam = effects->cameraRot->transform();
  // The marker is built at the origin, so the bay's middle is taken as a point 0.8 above it. The
  // camera's forward axis may differ from that direction by about 2.6 degrees.
  const engine::Vec3 toBay = glm::normalize(engine::Vec3(0, 0.8f, 0) - cam.position());
  EXPECT_GT(glm::dot(cam.forward(), toBay), 0.999f);
}

TEST_F(FireWorksTest, BurstGoesOutAfterItsTimeAndFountainStays) {
  fireWorks->PlayConfettiExplosion();
  fireWorks->PlayConfettiFountain();
  EXPECT_TRUE(BurstOn());
  auto* emitter = fireWorks->confettiExplosion[0]->GetComponent<engine::ParticleEmitter>();
  EXPECT_TRUE(emitter->isPlaying());
  // The two checks, at 1.95 s and 2.01 s, enclose the stop at 1.99 s.
  Run(1.95);
  EXPECT_TRUE(BurstOn());
  Run(0.06);
  EXPECT_FALSE(BurstOn());
  EXPECT_TRUE(FountainOn());
  Run(10);
  EXPECT_TRUE(FountainOn());
}

TEST_F(FireWorksTest, EachBurstStopsOnItsOwnTimeAndPauseHoldsIt) {
  fireWorks->PlayConfettiExplosion();
  Run(1.0);
  // A second start does not push back the first one's stop. If it did, the burst would last until
  // 1.0 + 1.99 = 2.99 s and still be on at the check at 2.05 s.
  fireWorks->PlayConfettiExplosion();
  Run(1.05);  // 2.05 s after the first start: its stop has put the burst out
  EXPECT_FALSE(BurstOn());

  fireWorks->PlayConfettiExplosion();
  engine::Time::setTimeScale(0);
  // These five seconds pass at time scale 0 and must not count towards the stop.
  Run(5);
  EXPECT_TRUE(BurstOn());
  engine::Time::setTimeScale(1);
  // The third start came at 2.05 s of game time, so its own stop is due at 4.04 s; this run ends
  // at 4.05 s.
  Run(2.0);
  EXPECT_FALSE(BurstOn());
}

TEST_F(FireWorksTest, BurstCutShortByTheMarkerGoingOffDoesNotComeBackWithIt) {
  fireWorks->PlayConfettiExplosion();
  Run(1.0);
  marker->SetActive(false);
  // activeSelf is asked for, not the state in the hierarchy: the burst object itself must have
  // been switched off, or it would light up again together with its marker.
  EXPECT_FALSE(fireWorks->confettiExplosion[0]->activeSelf());
  // Takes game time to 3 s, past the moment the cut-short burst would have ended, before the
  // marker returns.
  Run(2);
  marker->SetActive(true);
  EXPECT_FALSE(BurstOn());
  auto* emitter = fireWorks->confettiExplosion[0]->GetComponent<engine::ParticleEmitter>();
  EXPECT_FALSE(emitter->isActiveAndEnabled());
}

}  // namespace
