/*
 * Steps rigid bodies through a headless world and compares the object's transform, the Rigidbody
 * component and the Bullet body beneath it. Each scene is built with the fixture's helpers,
 * advanced in steps of 0.02 s and read back, so the expected numbers follow from box sizes, speeds
 * and free fall over the steps taken. The repeat test stands apart: it builds its own clock and
 * world for each run and compares the final positions.
 */
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

class BodyTest : public PhysicsFixture {};

Vec3 Origin(const btTransform& t) {
  return {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()};
}

TEST_F(BodyTest, DynamicBodyFallsAndRestsOnAMeshGround) {
  Ground();
  SceneObject* crate = Body("Crate", {3, 5, -2}, {1, 1, 1});
  auto* body = crate->GetComponent<Rigidbody>();
  // Ten steps are 0.2 s, enough for free fall to reach about 2 m/s.
  Steps(10);
  EXPECT_LT(crate->transform().position().y, 5.0f);
  EXPECT_LT(body->velocity().y, -1.0f);
  // Falling 4.5 m takes just under 1 s; the rest of the 3 s is for settling.
  Steps(140);
  Vec3 p = crate->transform().position();
  // The mesh is at height 0, so a 1 m box rests with its centre at 0.5.
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 3.0f, 1e-3f);
  EXPECT_NEAR(p.z, -2.0f, 1e-3f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  EXPECT_NEAR(glm::distance(body->position(), p), 0.0f, 1e-5f);
}

TEST_F(BodyTest, BodyIsShapedByTheCollidersOfItsChildren) {
  // A root with no collider of its own, resting on a child box hanging 1 m below it.
  Ground();
  SceneObject* cart = CreateObject("Cart");
  cart->transform().setPosition({0, 4, 0});
  // Puts the centre of mass in the middle of the child box, which sits 1 m below the root.
  cart->AddComponent<Rigidbody>()->setCenterOfMass({0, -1, 0});
  Box("Wheel", {0, 3, 0}, {1, 1, 1}, cart);
  Steps(150);
  // The root ends 1 m above the box's centre, which is itself 0.5 m above the ground.
  EXPECT_NEAR(cart->transform().position().y, 1.5f, 0.03f);
  EXPECT_EQ(cart->GetComponentInChildren<Collider>()->attachedRigidbody(),
            cart->GetComponent<Rigidbody>());
}

TEST_F(BodyTest, CollidersJoinABodyAddedLaterAndBecomeStaticWhenItIsRemoved) {
  SceneObject* block = Box("Block", {0, 2, 0}, {1, 1, 1});
  Steps(5);
  EXPECT_NEAR(block->transform().position().y, 2.0f, 1e-6f);  // static: nothing moves it

  auto* body = block->AddComponent<Rigidbody>();
  // In 0.2 s the block drops about 0.2 m, which clears the 1.9 limit.
  Steps(10);
  EXPECT_LT(block->transform().position().y, 1.9f);  // now it falls with its collider

  Destroy(body);
  Steps(1);
  // Read after the step that follows the removal, so the exact comparison below covers only the
  // steps in which the block is static again.
  float y = block->transform().position().y;
  Steps(5);
  EXPECT_EQ(block->transform().position().y, y);
  RaycastHit hit;
  // The ray shows that the collider is still in the world without its body; it meets the top face,
  // half a metre above the centre.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider, block->GetComponent<Collider>());
  EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
}

TEST_F(BodyTest, KinematicChildRidesWithItsMovingParent) {
  SceneObject* truck = CreateObject("Truck");  // moved by the game, no body
  SceneObject* car = Body("Car", {0, 2, 0}, {1, 1, 1}, /*kinematic=*/true);
  car->SetParent(truck);
  // Over 30 steps this adds up to a quarter turn, while the truck travels 3 m in x and 1.5 m in z.
  Quat turn = EulerDegrees(0, 3, 0);
  for (int i = 0; i < 30; ++i) {
    truck->transform().setPosition(truck->transform().position() + Vec3(0.1f, 0, 0.05f));
    truck->transform().setRotation(truck->transform().rotation() * turn);
    Steps(1);
    btTransform pose = BodyPose(car);
    ASSERT_NEAR(glm::distance(Origin(pose), car->transform().position()), 0.0f, 1e-5f) << i;
    Quat q = detail::ToQuat(pose.getRotation());
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    ASSERT_NEAR(std::abs(glm::dot(q, car->transform().rotation())), 1.0f, 1e-6f) << i;
  }
  // Being carried must not wear away the local offset set by the parenting.
  EXPECT_NEAR(glm::distance(car->transform().localPosition(), Vec3(0, 2, 0)), 0.0f, 1e-5f);
}

TEST_F(BodyTest, KinematicChildOfADynamicBodyIsWhereItsCarrierLeftItAfterEachStep) {
  SceneObject* truck = Body("Truck", {0, 10, 0}, {2, 1, 4});
  truck->GetComponent<Rigidbody>()->setVelocity({3, 0, 0});
  SceneObject* car = Body("Car", {0, 11, 0}, {1, 1, 1}, /*kinematic=*/true);
  car->SetParent(truck);
  // The car's underside and the truck's top are both at y 10.5, so the two boxes would touch if
  // this collider stayed on.
  car->GetComponent<BoxCollider>()->setEnabled(false);  // as a loaded car rides
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    ASSERT_NEAR(glm::distance(Origin(BodyPose(car)), car->transform().position()), 0.0f, 1e-4f);
  }
  // 3 m/s for 0.4 s is 1.2 m, so the car really was carried along.
  EXPECT_GT(car->transform().position().x, 1.0f);
}

TEST_F(BodyTest, KinematicHoldKeepsThePoseExactlyAndReleaseDoesNotJump) {
  Ground();
  SceneObject* car = Body("Car", {0, 0.5f, 0}, {1, 1, 2});
  auto* body = car->GetComponent<Rigidbody>();
  body->setVelocity({4, 0, 1});
  Steps(10);
  body->setIsKinematic(true);  // hold
  Vec3 heldAt = car->transform().position();
  Quat heldRot = car->transform().rotation();
  Steps(50);
  // Compared exactly, because even a tiny error written back on each step would let a held vehicle
  // creep.
  EXPECT_EQ(car->transform().position(), heldAt);
  EXPECT_EQ(car->transform().rotation(), heldRot);
  EXPECT_LT(glm::length(body->velocity()), 1e-6f);

  // Set down in the air, as a parking marker does, then released: it starts falling from
  // there at rest.
  car->transform().setPosition({10, 3, 0});
  Steps(5);
  EXPECT_EQ(car->transform().position(), Vec3(10, 3, 0));
  body->setIsKinematic(false);
  // The speed from before the hold must not return on release.
  EXPECT_EQ(glm::length(body->velocity()), 0.0f);
  Steps(1);
  Vec3 p = car->transform().position();
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.y, 3.0f, 0.01f);  // one step of free fall, no jump
  // One step of gravity gives about 0.196 m/s downwards.
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 0.01f);
}

TEST_F(BodyTest, MovingADynamicBodysObjectMovesTheBodyAndKeepsItsVelocity) {
  SceneObject* crate = Body("Crate", {0, 50, 0}, {1, 1, 1});
  auto* body = crate->GetComponent<Rigidbody>();
  // Without gravity only the set velocity moves the crate, so its path is easy to predict.
  body->setUseGravity(false);
  body->setVelocity({1, 0, 0});
  Steps(5);
  crate->transform().setPosition({-20, 50, 5});
  Steps(1);
  // The step after the move still adds 1 m/s times 0.02 s, hence the extra 0.02 in x.
  EXPECT_NEAR(glm::distance(crate->transform().position(), Vec3(-20 + 0.02f, 50, 5)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(body->velocity(), Vec3(1, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(BodyTest, InactiveObjectLeavesTheWorldAndComesBack) {
  SceneObject* floor = Box("Floor", {0, 0, 0}, {10, 1, 10});
  floor->SetActive(false);
  SceneObject* a = Body("A", {0, 3, 0}, {1, 1, 1});
  Steps(60);
  // 1.2 s of free fall is about 7 m; an active floor would have stopped the box at y 1.
  EXPECT_LT(a->transform().position().y, -2.0f);  // fell through the inactive floor

  floor->SetActive(true);
  SceneObject* b = Body("B", {2, 3, 0}, {1, 1, 1});
  Steps(100);
  // The floor's top is at 0.5, and half the box's height brings its centre to 1.
  EXPECT_NEAR(b->transform().position().y, 1.0f, 0.03f);

  // A body that leaves stops where it is and comes back there at rest.
  b->SetActive(false);
  Vec3 left = b->transform().position();
  Steps(20);
  EXPECT_EQ(b->transform().position(), left);
  // The Bullet body still exists while its object is inactive; it is only out of the simulated
  // world.
  EXPECT_EQ(detail::BulletBody(*b->GetComponent<Rigidbody>())->isInWorld(), false);
  b->SetActive(true);
  Steps(20);
  EXPECT_NEAR(b->transform().position().y, 1.0f, 0.03f);
}

// Two fresh worlds given the same scene end bitwise equal.
TEST(PhysicsRepeat, RunsRepeatExactly) {
  auto run = [] {
    Log::SetConsoleEnabled(false);
    ManualClock clock;
    World world(clock);
    world.AddSystem<PhysicsWorld>();
    SceneObject* ground = CreateObject("Ground");
    ground->AddComponent<MeshCollider>()->setMesh(GridMesh(20, 100));
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 4; ++i) {
      SceneObject* crate = CreateObject("Crate");
      // Offset, tilted crates land at uneven angles, which makes the result sensitive to the order
      // in which contacts are handled.
      crate->transform().setPosition({0.3f * i, 1 + 1.2f * i, 0.2f * i});
      crate->transform().setRotation(EulerDegrees(20.0f * i, 30, 10));
      crate->AddComponent<BoxCollider>();
      crate->AddComponent<Rigidbody>();
      crates.push_back(crate);
    }
    for (int i = 0; i < 100; ++i) {
      clock.Advance(0.02);
      world.Frame();
    }
    std::vector<Vec3> out;
    // Positions are copied out because the world ends with this call.
    for (SceneObject* crate : crates) out.push_back(crate->transform().position());
    return out;
  };
  auto first = run();
  // The second world is built only after the first has been torn down.
  EXPECT_EQ(first, run());
}

TEST_F(BodyTest, BadSettingsAreRefusedAndKeepTheOldValue) {
  auto* body = Body("Crate", {0, 0, 0}, {1, 1, 1})->GetComponent<Rigidbody>();
  body->setMass(1200);
  // Marks the place in the log, so that only lines from the three refused calls are counted.
  uint64_t before = Log::Capture().NextSeq();
  body->setMass(-1);
  body->setMass(std::numeric_limits<float>::quiet_NaN());
  body->setLinearDamping(-2);
  EXPECT_EQ(body->mass(), 1200);
  // Damping was not set before, so the refused value leaves the initial 0.
  EXPECT_EQ(body->linearDamping(), 0);
  EXPECT_EQ(Log::Capture().Since(before).lines.size(), 3u);
}

}  // namespace
}  // namespace engine::testing
