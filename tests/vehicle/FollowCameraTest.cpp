// The follow camera: placement behind the target, smooth following, the driven vehicle when no
// target is set, obstacles, and its object switched off and on.
#include <gtest/gtest.h>

#include <vector>

#include "VehicleWorld.h"
#include "platform/vehicle/FollowCamera.h"

namespace vehicle::testing {
namespace {

class FollowCameraTest : public VehicleWorld {
 protected:
  FollowCamera* MakeCamera() {
    return engine::CreateObject("Camera")->AddComponent<FollowCamera>();
  }
  static Vec3 CamPos(FollowCamera* c) { return c->transform().position(); }
  // How far the camera stands behind the vehicle, and how much it looks at it.
  static float Behind(FollowCamera* c, VehicleDrive* v) {
    return glm::dot(Pos(v) - CamPos(c), v->transform().forward());
  }
  static float Aim(FollowCamera* c, VehicleDrive* v) {
    return glm::dot(c->transform().forward(), glm::normalize(Pos(v) - CamPos(c)));
  }
};

TEST_F(FollowCameraTest, StandsBehindAndAboveItsTargetAndKeepsThereSmoothly) {
  Ground();
  VehicleDrive* car = Spawn(CarTuning(0), {0, 0, 0}, 90);
  FollowCamera* cam = MakeCamera();
  cam->SetTarget(car->gameObject());
  cam->SetDistance(6);
  cam->SetHeight(2);
  Run(0.5f);
  EXPECT_NEAR(6, Behind(cam, car), 0.2f);
  EXPECT_NEAR(Pos(car).y + 2, CamPos(cam).y, 0.1f);
  EXPECT_GT(Aim(cam, car), 0.97f);
  // Round a circle: the camera swings behind without jumps.
  VehicleControls::SetOverride({0.6f, 0, 0.7f, false});
  Vec3 last = CamPos(cam);
  float biggestMove = 0;
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    biggestMove = std::max(biggestMove, glm::distance(last, CamPos(cam)));
    last = CamPos(cam);
  }
  EXPECT_LT(biggestMove, 0.6f);
  EXPECT_GT(Behind(cam, car), 3);
  EXPECT_GT(Aim(cam, car), 0.9f);
}

TEST_F(FollowCameraTest, WithoutATargetFollowsTheVehicleThePlayerDrives) {
  Ground();
  VehicleDrive* truck = Spawn(TruckTuning(0), {0, 0, 0});
  VehicleDrive* car = Spawn(CarTuning(1), {20, 0, 0}, 0, false);
  FollowCamera* cam = MakeCamera();
  Run(1);
  EXPECT_EQ(truck->gameObject(), cam->followed());
  EXPECT_NEAR(11, Behind(cam, truck), 0.3f);  // the truck's distance by default
  truck->KillEngine();
  truck->SetCanControl(false);
  car->StartEngine();
  car->SetCanControl(true);
  Run(3);
  EXPECT_EQ(car->gameObject(), cam->followed());
  EXPECT_GT(Aim(cam, car), 0.97f);
  cam->SetTarget(truck->gameObject());  // an explicit target wins
  Run(3);
  EXPECT_EQ(truck->gameObject(), cam->followed());
}

TEST_F(FollowCameraTest, PullsInFrontOfAWallBehindTheTarget) {
  Ground();
  StaticBox("Building", {0, 5, -5}, {20, 10, 2});  // its face 4 m behind the car
  VehicleDrive* car = Spawn(CarTuning(0));
  FollowCamera* cam = MakeCamera();
  cam->SetTarget(car->gameObject());
  cam->SetDistance(6);
  cam->SetHeight(2);
  Run(1);
  EXPECT_GT(CamPos(cam).z, -4);
  EXPECT_GT(Aim(cam, car), 0.9f);
}

// Boxes of the truck's body, in its own frame, grown by a near clip.
bool InsideBody(VehicleDrive* v, const Vec3& world) {
  const Vec3 p = v->transform().InverseTransformPoint(world);
  for (const BodyBox& box : v->tuning().body) {
    const Vec3 half = box.size * 0.5f + Vec3(0.3f);
    if (glm::all(glm::lessThan(glm::abs(p - box.center), half))) return true;
  }
  return false;
}

TEST_F(FollowCameraTest, AgainstAWallItRisesOverTheTruckRatherThanIntoIt) {
  Ground();
  // A wall right behind the truck's tail: pulled in, the camera would end inside the truck.
  StaticBox("Building", {0, 5, -6.5f}, {20, 10, 2});
  VehicleDrive* truck = Spawn(TruckTuning(0));
  FollowCamera* cam = MakeCamera();
  cam->SetTarget(truck->gameObject());
  Run(1);
  EXPECT_FALSE(InsideBody(truck, CamPos(cam)));
  EXPECT_GT(CamPos(cam).y, 3.1f) << "over the cab's roof";
  EXPECT_GT(Aim(cam, truck), 0.7f);
}

TEST_F(FollowCameraTest, AKeptOutVolumeIsNeverTheViewpoint) {
  Ground();
  VehicleDrive* car = Spawn(CarTuning(0));
  // A marker-like volume where the camera would stand, 6 m behind the car.
  SceneObject* glow = engine::CreateObject("Glow");
  glow->transform().setPosition({0, 0, -6});
  auto* volume = glow->AddComponent<engine::BoxCollider>();
  volume->setIsTrigger(true);
  volume->setSize({4, 3, 4});
  FollowCamera* cam = MakeCamera();
  cam->SetTarget(car->gameObject());
  cam->SetDistance(6);
  cam->SetHeight(2);
  cam->KeepOutOf(glow);
  Run(1);
  EXPECT_GT(CamPos(cam).y, 1.5f + cam->keepOutMargin - 0.01f);
  EXPECT_GT(Aim(cam, car), 0.9f);
}

TEST_F(FollowCameraTest, ComesInFrontOfACanopyThatWouldHideTheTarget) {
  Ground();
  VehicleDrive* car = Spawn(CarTuning(0));
  FollowCamera* cam = MakeCamera();
  cam->SetTarget(car->gameObject());
  cam->SetDistance(6);
  cam->SetHeight(2);
  // A canopy (it stops nothing) between the car and the camera's place 6 m behind it.
  cam->SetViewBlockers({{{-2, 1, -5}, {2, 4, -3}}});
  Run(1);
  EXPECT_GT(CamPos(cam).z, -3);
  EXPECT_GT(Aim(cam, car), 0.9f);
}

TEST_F(FollowCameraTest, SwitchedOffItStaysAndComesBackRightBehindTheTarget) {
  Ground();
  VehicleDrive* car = Spawn(CarTuning(0));
  FollowCamera* cam = MakeCamera();
  cam->SetTarget(car->gameObject());
  Run(0.5f);
  cam->gameObject()->SetActive(false);
  const Vec3 parked = CamPos(cam);
  Drive({1, 0, 0.3f, false}, 4);
  EXPECT_EQ(parked, CamPos(cam));
  cam->gameObject()->SetActive(true);
  Steps(1);
  EXPECT_NEAR(cam->distance(), Behind(cam, car), 0.5f);
}

// While nothing draws, the pose waits until something reads it. Reading it or not changes
// nothing of the following: a camera read every frame and one read now and then stand in the
// same place whenever both are read.
struct CameraPoses {
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
  bool waitedForRead = true;
};
CameraPoses CircleAroundAWall(int readEvery) {
  struct Fresh : FollowCameraTest {
    void TestBody() override {}
    CameraPoses Go(int readEvery) {
      Ground();
      StaticBox("Building", {0, 5, -6.5f}, {20, 10, 2});
      SceneObject* glow = engine::CreateObject("Glow");
      glow->transform().setPosition({6, 0, -4});
      glow->AddComponent<engine::BoxCollider>()->setSize({4, 3, 4});
      VehicleDrive* truck = Spawn(TruckTuning(0));
      FollowCamera* cam = MakeCamera();
      cam->KeepOutOf(glow);
      VehicleControls::SetOverride({0.5f, 0, 0.8f, false});
      CameraPoses poses;
      for (int frame = 1; frame <= 200; ++frame) {
        Steps(1);
        if (frame % readEvery != 0) continue;
        poses.waitedForRead &= cam->transform().deferredPose() != nullptr;
        if (frame % 40 != 0) continue;
        poses.positions.push_back(CamPos(cam));
        poses.rotations.push_back(cam->transform().rotation());
      }
      EXPECT_GT(Behind(cam, truck), 2);
      TearDown();
      return poses;
    }
  };
  return Fresh().Go(readEvery);
}

TEST(FollowCameraUndrawnTest, ItsPoseIsPlacedWhenReadAndReadingChangesNothing) {
  const CameraPoses everyFrame = CircleAroundAWall(1), nowAndThen = CircleAroundAWall(40);
  EXPECT_TRUE(everyFrame.waitedForRead);
  EXPECT_TRUE(nowAndThen.waitedForRead);
  ASSERT_EQ(everyFrame.positions.size(), 5u);
  EXPECT_EQ(everyFrame.positions, nowAndThen.positions);
  EXPECT_EQ(everyFrame.rotations, nowAndThen.rotations);
}

TEST_F(FollowCameraTest, BadDistanceOrHeightIsRefused) {
  FollowCamera* cam = MakeCamera();
  cam->SetDistance(-1);
  cam->SetHeight(std::nanf(""));
  EXPECT_EQ(11, cam->distance());
  EXPECT_FLOAT_EQ(3.2f, cam->height());
}

}  // namespace
}  // namespace vehicle::testing
