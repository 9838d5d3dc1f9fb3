// Pure-pursuit path following: steering sign, speed planning and the cursor along the path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "PlainPathFollower.h"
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

// The same command, bit for bit, as the plain follower's.
::testing::AssertionResult SameCommand(const PursuitCommand& got, const PursuitCommand& want) {
  const float g[] = {got.steer,      got.targetSpeed, got.remaining, got.crossTrack,
                     got.aimPoint.x, got.aimPoint.y,  got.aimPoint.z};
  const float w[] = {want.steer,      want.targetSpeed, want.remaining, want.crossTrack,
                     want.aimPoint.x, want.aimPoint.y,  want.aimPoint.z};
  for (int i = 0; i < 7; ++i)
    if (std::bit_cast<std::uint32_t>(g[i]) != std::bit_cast<std::uint32_t>(w[i]))
      return ::testing::AssertionFailure() << "field " << i << ": " << g[i] << " vs " << w[i];
  if (got.targetBehind != want.targetBehind)
    return ::testing::AssertionFailure() << "targetBehind " << got.targetBehind;
  return ::testing::AssertionSuccess();
}

// Random paths (with repeated corners and straight runs) driven along with noise, the lateral
// acceleration changed and a new path of the same length set on the way: what the follower
// keeps of a path must never outlive the path or the settings it was worked out for.
TEST(PathFollower, StepsBitForBitAsThePlainFollower) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spot(-60, 60), noise(-4, 4), unit(0, 1);
  auto randomPath = [&](size_t n) {
    std::vector<Vec3> path;
    for (size_t i = 0; i < n; ++i) {
      const float roll = unit(random);
      if (i > 0 && roll < 0.15f) {
        path.push_back(path.back());  // a segment of no length
      } else if (i > 1 && roll < 0.25f) {
        path.push_back(path.back() + (path.back() - path[i - 2]));  // straight on
      } else {
        path.push_back({spot(random), noise(random), spot(random)});
      }
    }
    return path;
  };
  int steps = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const size_t n = 1 + random() % 12;
    std::vector<Vec3> path = randomPath(n);
    PathFollower fast;
    test::PlainPathFollower plain;
    fast.SetPath(path);
    plain.SetPath(path);
    PursuitSettings s;
    for (int step = 0; step < 60; ++step, ++steps) {
      if (step % 20 == 19) s.lateralAcceleration = 1 + 5 * unit(random);
      if (step == 30) {
        path = randomPath(n);
        fast.SetPath(path);
        plain.SetPath(path);
      }
      const Vec3& near = path[std::min(n - 1, static_cast<size_t>(step) * n / 60)];
      const Vec3 position =
          unit(random) < 0.05f ? near : near + Vec3(noise(random), 0, noise(random));
      const float heading = 6.2831853f * unit(random);
      const Vec3 forward(std::sin(heading), 0, std::cos(heading));
      const float speed = -3 + 17 * unit(random);
      const PursuitCommand want = plain.Step(position, forward, speed, kWheelBase, kMaxSteer, s);
      ASSERT_TRUE(SameCommand(fast.Step(position, forward, speed, kWheelBase, kMaxSteer, s), want))
          << "step " << step;
      ASSERT_EQ(fast.segment(), plain.segment()) << "step " << step;
    }
  }
  EXPECT_EQ(steps, 300 * 60);
}

// Whether the aim point lies behind, at finely spaced bearings around the bound of 100 degrees
// and around the sides, near and far, to either side.
TEST(PathFollower, TellsBehindAsThePlainFollowerAtEveryBearing) {
  PursuitSettings s;
  int behind = 0;
  for (const float centre : {90.0f, 100.0f, 180.0f})
    for (const float distance : {0.3f, 30.0f})
      for (const float side : {1.0f, -1.0f})
        for (int i = -4000; i <= 4000; ++i) {
          const float degrees = centre + i * 1e-3f;
          const float bearing = side * degrees * 3.14159265f / 180;
          const Vec3 aim(distance * std::sin(bearing), 0, distance * std::cos(bearing));
          PathFollower fast;
          test::PlainPathFollower plain;
          fast.SetPath({aim});
          plain.SetPath({aim});
          const PursuitCommand want = plain.Step({0, 0, 0}, {0, 0, 1}, 0, kWheelBase, kMaxSteer, s);
          ASSERT_TRUE(
              SameCommand(fast.Step({0, 0, 0}, {0, 0, 1}, 0, kWheelBase, kMaxSteer, s), want))
              << degrees << " degrees, " << distance << " m, side " << side;
          behind += want.targetBehind;
        }
  EXPECT_GT(behind, 0);
}

}  // namespace
}  // namespace vehicle
