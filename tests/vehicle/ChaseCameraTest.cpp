// Follow-camera maths: placement behind the target, smooth swing, pulling in at obstacles.
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/ChaseCamera.h"

namespace vehicle {
namespace {

using engine::Vec3;

TEST(ChaseCamera, StandsBehindTheTargetAtDistanceAndHeightLookingAtIt) {
  ChaseSettings s;
  s.distance = 6;
  s.height = 2;
  ChaseCamera cam;
  const Vec3 target(10, 1, 5);
  const Vec3 east(1, 0, 0);
  cam.Snap(target, east, s);
  const Vec3 p = cam.Desired(target, s);
  // Six behind a target at x 10 that heads along +X gives 4, two above its y of 1 gives 3, and z
  // stays 5.
  EXPECT_NEAR(4, p.x, 1e-4);
  EXPECT_NEAR(3, p.y, 1e-4);
  EXPECT_NEAR(5, p.z, 1e-4);
  const ChasePose pose = cam.PoseAt(p, target, s);
  // The rotation is judged by its effect: forward, once turned, must match the unit vector from
  // camera to pivot, which makes their dot product 1.
  const Vec3 look = pose.rotation * engine::kForward;
  const Vec3 want = glm::normalize(cam.Pivot(target, s) - p);
  EXPECT_NEAR(1, glm::dot(look, want), 1e-5);
  EXPECT_NEAR(0, (pose.rotation * engine::kRight).y, 1e-5);  // no roll
}

TEST(ChaseCamera, SwingsBehindATurnedTargetTheShortWayAndIndependentOfFrameRate) {
  ChaseSettings s;
  ChaseCamera a, b;
  const Vec3 target(0);
  a.Snap(target, {0, 0, 1}, s);
  b.Snap(target, {0, 0, 1}, s);
  // Turned to face slightly left of straight back: the short way round is through the left.
  const Vec3 turned(-std::sin(0.2f), 0, -std::cos(0.2f));
  // One step of 0.1 s and ten of 0.01 s cover the same time, so smoothing that depended on the
  // number of steps would part the two yaws.
  a.Follow(target, turned, s, 0.1f);
  for (int i = 0; i < 10; ++i) b.Follow(target, turned, s, 0.01f);
  EXPECT_NEAR(a.yaw(), b.yaw(), 1e-4);
  EXPECT_LT(a.yaw(), 0);
  for (int i = 0; i < 400; ++i) a.Follow(target, turned, s, 0.02f);
  EXPECT_NEAR(-(3.14159265f - 0.2f), a.yaw(), 1e-3);
}

TEST(ChaseCamera, PullsInFrontOfAnObstacleButNotOntoThePivot) {
  ChaseSettings s;
  const Vec3 pivot(0, 1, 0), desired(0, 1, -10);
  // The obstacle is given as a fraction of the 10 m line: 0.6 means 6 m, less the margin. At 0.01
  // the 0.1 m left is raised to minDistance, and even a clear line (1.0) gives up the margin.
  EXPECT_NEAR(-(6 - s.margin), ChaseCamera::PullIn(pivot, desired, 0.6f, s).z, 1e-4);
  EXPECT_NEAR(-s.minDistance, ChaseCamera::PullIn(pivot, desired, 0.01f, s).z, 1e-4);
  EXPECT_NEAR(-(10 - s.margin), ChaseCamera::PullIn(pivot, desired, 1.0f, s).z, 1e-4);
}

}  // namespace
}  // namespace vehicle
