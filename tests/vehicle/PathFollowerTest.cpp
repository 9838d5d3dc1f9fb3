// Pure-pursuit path following: steering sign, speed planning and the cursor along the path.
#include <gtest/gtest.h>

#include "vehicle/PathFollower.h"

namespace vehicle {
namespace {

using engine::Vec3;

constexpr float kWheelBase = 2.7f;
constexpr float kMaxSteer = 35;

TEST(PathFollower, SteersTowardsThePathOnTheRightSide) {
  PursuitSettings s;
  PathFollower f;
  f.SetPath({{0, 0, 0}, {0, 0, 50}});
  EXPECT_NEAR(0, f.Step({0, 0, 0}, {0, 0, 1}, 5, kWheelBase, kMaxSteer, s).steer, 1e-5);
  // The path lies to the vehicle's right (+X): steer right.
  f.SetPath({{3, 0, 0}, {3, 0, 50}});
  const PursuitCommand right = f.Step({0, 0, 0}, {0, 0, 1}, 5, kWheelBase, kMaxSteer, s);
  EXPECT_GT(right.steer, 0.1f);
  EXPECT_NEAR(3, right.crossTrack, 1e-4);
  f.SetPath({{-3, 0, 0}, {-3, 0, 50}});
  EXPECT_LT(f.Step({0, 0, 0}, {0, 0, 1}, 5, kWheelBase, kMaxSteer, s).steer, -0.1f);
  // Facing away from the path's direction: the aim point is behind.
  f.SetPath({{0, 0, 0}, {0, 0, 50}});
  EXPECT_TRUE(f.Step({0, 0, 0}, {0, 0, -1}, 0, kWheelBase, kMaxSteer, s).targetBehind);
}

TEST(PathFollower, PlansToSlowForCornersAndStopAtTheEnd) {
  PursuitSettings s;
  PathFollower f;
  f.SetPath({{0, 0, 0}, {0, 0, 200}});
  const float open = f.Step({0, 0, 0}, {0, 0, 1}, 10, kWheelBase, kMaxSteer, s).targetSpeed;
  EXPECT_FLOAT_EQ(s.cruiseSpeed, open);
  f.SetPath({{0, 0, 0}, {0, 0, 20}, {30, 0, 20}});  // a right angle 20 m ahead
  const float cornered = f.Step({0, 0, 0}, {0, 0, 1}, 10, kWheelBase, kMaxSteer, s).targetSpeed;
  EXPECT_LT(cornered, open);
  f.SetPath({{0, 0, 0}, {0, 0, 200}});
  const PursuitCommand end = f.Step({0, 0, 199.7f}, {0, 0, 1}, 1, kWheelBase, kMaxSteer, s);
  EXPECT_NEAR(0.3f, end.remaining, 1e-3);
  EXPECT_EQ(0, end.targetSpeed);
}

TEST(PathFollower, CursorMovesOnAlongThePathAndNotBack) {
  PursuitSettings s;
  PathFollower f;
  // A hairpin: the return leg passes close to the outward one.
  f.SetPath({{0, 0, 0}, {0, 0, 30}, {4, 0, 30}, {4, 0, 0}});
  f.Step({0, 0, 29}, {0, 0, 1}, 5, kWheelBase, kMaxSteer, s);
  f.Step({3, 0, 31}, {1, 0, 0}, 5, kWheelBase, kMaxSteer, s);
  const PursuitCommand back = f.Step({4, 0, 20}, {0, 0, -1}, 5, kWheelBase, kMaxSteer, s);
  EXPECT_EQ(2u, f.segment());
  EXPECT_NEAR(20, back.remaining, 1e-3);
  EXPECT_LT(back.aimPoint.z, 20);
}

}  // namespace
}  // namespace vehicle
