/*
 * Casts rays into the physics world and checks the collider, body, point, normal and distance that
 * come back. Rays also serve as the probe for where a shape really is: tests move, scale,
 * re-parent, disable or destroy objects and then cast at the place where the shape should or
 * should not be. The world's counters show how many colliders a step looked at and moved, so the
 * cost of following is tested along with the result. The adoption test builds its own world,
 * because it needs colliders that exist before physics does.
 */
#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, RaycastHitsABoxWithPointNormalDistanceAndCollider) {
  SceneObject* crate = Box("Crate", {0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  // The direction is 5 long on purpose: the distance must still come back in metres. A 2 m box
  // centred at z 10 has its near face at 9.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, 100, hit));
  EXPECT_NEAR(glm::distance(hit.point, Vec3(0, 0, 9)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, -1)), 0.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_EQ(hit.collider, crate->GetComponent<Collider>());
  // The crate has no Rigidbody, so the hit names a collider but no body.
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(QueryTest, RaycastCases) {
  Box("Crate", {0, 0, 10}, {2, 2, 2});
  Volume("Marker", {0, 0, 5}, {2, 2, 2});
  // Nearest of the three along the ray, so a disabled collider that was still hit would show up by
  // name.
  SceneObject* off = Box("Off", {0, 0, 3}, {2, 2, 2});
  off->GetComponent<Collider>()->setEnabled(false);
  struct Case {
    const char* name;
    Vec3 direction;
    float maxDistance;
    TriggerHits triggers;
    const char* expected;  // object hit, or null for none
  };
  // Along +z the near faces are at 2 (disabled), 4 (trigger) and 9 (crate), so the name that is
  // hit tells what was skipped. The 8.5 m ray ends half a metre before the crate. A zero direction
  // or a distance that is not a number must give a miss.
  const Case cases[] = {
      {"triggers ignored by default", {0, 0, 1}, 100, TriggerHits::Ignore, "Crate"},
      {"triggers hit on request", {0, 0, 1}, 100, TriggerHits::Hit, "Marker"},
      {"too short", {0, 0, 1}, 8.5f, TriggerHits::Ignore, nullptr},
      {"endless", {0, 0, 1}, Physics::kInfinity, TriggerHits::Ignore, "Crate"},
      {"other way", {0, 0, -1}, 100, TriggerHits::Hit, nullptr},
      {"zero direction", {0, 0, 0}, 100, TriggerHits::Hit, nullptr},
      {"not a number",
       {0, 0, 1},
       std::numeric_limits<float>::quiet_NaN(),
       TriggerHits::Hit,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool got = Physics::Raycast({0, 0, 0}, c.direction, c.maxDistance, hit, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr);
    // The hit is read only on success, as a miss has no collider to name.
    if (got) {
      EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    }
  }
}

TEST_F(QueryTest, RaycastNamesTheChildColliderOfABody) {
  SceneObject* truck = CreateObject("Truck");
  truck->AddComponent<Rigidbody>()->setIsKinematic(true);
  Box("Cab", {0, 0, 2}, {1, 1, 1}, truck);
  SceneObject* bed = Box("Bed", {0, 0, -2}, {1, 1, 1}, truck);
  RaycastHit hit;
  // The ray passes over the bed alone. It is cast before any step, so the query must see colliders
  // that have just been added.
  ASSERT_TRUE(Physics::Raycast({0, 5, -2}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, bed->GetComponent<Collider>());
  // The body sits on the parent, which has no collider of its own, so the hit has to give the
  // child's collider and the parent's body separately.
  EXPECT_EQ(hit.rigidbody(), truck->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
}

TEST_F(QueryTest, CollidersOnMovingChildrenOfABodyMoveWithinIt) {
  // One collider at the body's origin first (Bullet gets its shape alone), then moved off it
  // and another added (a compound), then moved again within the compound.
  SceneObject* truck = CreateObject("Truck");
  truck->AddComponent<Rigidbody>()->setIsKinematic(true);
  SceneObject* gate = Box("Gate", {0, 0, 0}, {1, 1, 1}, truck);
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, gate->GetComponent<Collider>());

  gate->transform().setLocalPosition({0, 0, 3});
  Box("Cab", {4, 0, 0}, {1, 1, 1}, truck);
  Steps(1);
  // The gate now covers z 2.5 to 3.5 and the cab x 3.5 to 4.5, so a hit here would mean a stale
  // shape at the old place.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  ASSERT_TRUE(Physics::Raycast({0, 5, 3}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, gate->GetComponent<Collider>());

  gate->transform().setLocalPosition({0, 0, 6});
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 5, 6}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, gate->GetComponent<Collider>());
  // Moving the gate inside the compound must leave the other child where it was and still tied to
  // its own collider.
  ASSERT_TRUE(Physics::Raycast({4, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Cab");
}

TEST_F(QueryTest, StaticCollidersFollowTheirObjectsOnlyWhenTheyMove) {
  std::vector<SceneObject*> boxes;
  SceneObject* parent = CreateObject("Block");
  // The boxes stand 3 m apart along x, so the one at x 6 is boxes[2].
  for (int i = 0; i < 20; ++i) boxes.push_back(Box("B", {i * 3.0f, 0, 20}, {1, 1, 1}, parent));
  Steps(10);
  EXPECT_EQ(physics.counters().followedMoves, 0u);
  EXPECT_EQ(physics.counters().followChecks, 0u);  // unmoved colliders are not even looked at

  parent->transform().setPosition({0, 0, -10});  // moves all of them, as a parent does
  Steps(1);
  EXPECT_EQ(physics.counters().followedMoves, 20u);
  EXPECT_EQ(physics.counters().followChecks, 20u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({6, 0, 0}, {0, 0, 1}, 100, hit));
  // The parent's move takes the boxes from z 20 to 10, which puts the near face at 9.5.
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
  EXPECT_EQ(hit.collider, boxes[2]->GetComponent<Collider>());
  Steps(5);
  // The counters add up over steps, so an unchanged total means that the five quiet steps followed
  // nothing.
  EXPECT_EQ(physics.counters().followedMoves, 20u);
}

// Every way of changing where a static collider's object is in the world makes it follow at the
// next step, also through ancestors deeper than a few levels and through re-parenting.
TEST_F(QueryTest, StaticCollidersFollowEveryKindOfMove) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& top, SceneObject& leaf, SceneObject& elsewhere)> move;
    Vec3 expectedCentre;  // of the 1 m box afterwards
  };
  const Case cases[] = {
      {"own local position",
       [](SceneObject&, SceneObject& leaf, SceneObject&) {
         leaf.transform().setLocalPosition({2, 0, 20});
       },
       {2, 0, 20}},
      {"own world position",
       [](SceneObject&, SceneObject& leaf, SceneObject&) {
         leaf.transform().setPosition({0, 0, 30});
       },
       {0, 0, 30}},
      {"translate",
       [](SceneObject&, SceneObject& leaf, SceneObject&) {
         leaf.transform().Translate({0, 0, 5});
       },
       {0, 0, 25}},
      {"top of six levels moved",
       [](SceneObject& top, SceneObject&, SceneObject&) {
         top.transform().setPosition({0, 0, 5});
       },
       {0, 0, 25}},
      {"top of six levels turned",
       [](SceneObject& top, SceneObject&, SceneObject&) {
         // A half turn about the vertical axis at the origin swings the leaf from z 20 to z -20.
         top.transform().setLocalEulerAngles({0, 180, 0});
       },
       {0, 0, -20}},
      {"top turned to look back",
       [](SceneObject& top, SceneObject&, SceneObject&) {
         // The top faces +z until this point behind it turns it round, with the same result as a
         // half turn.
         top.transform().LookAt({0, 0, -1});
       },
       {0, 0, -20}},
      {"middle level rotated",
       [](SceneObject& top, SceneObject&, SceneObject&) {
         // Two levels below the top, so the change starts neither at the leaf nor at the root of
         // the chain.
         top.GetChild(0)->GetChild(0)->transform().setRotation(
             glm::angleAxis(glm::radians(180.0f), kUp));
       },
       {0, 0, -20}},
      {"re-parented keeping its local place",
       [](SceneObject&, SceneObject& leaf, SceneObject& elsewhere) {
         // The leaf keeps its local (0, 0, 20), now measured from a parent at x 40, and so lands
         // at (40, 0, 20).
         leaf.SetParent(&elsewhere, false);
       },
       {40, 0, 20}},
      {"re-parented keeping its world place, then the new parent moved",
       [](SceneObject&, SceneObject& leaf, SceneObject& elsewhere) {
         // The leaf stays at (0, 0, 20) in the world; the new parent's 7 m then carry it to z 27.
         // This fails if moves are still watched only through the old ancestors.
         leaf.SetParent(&elsewhere, true);
         elsewhere.transform().Translate({0, 0, 7});
       },
       {0, 0, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* top = CreateObject("Top");
    SceneObject* node = top;
    for (int i = 0; i < 5; ++i) node = CreateObject("Level" + std::to_string(i), node);
    // Every ancestor is unturned at the origin, so the leaf's local and world positions start out
    // equal.
    SceneObject* leaf = Box("Leaf", {0, 0, 20}, {1, 1, 1}, node);
    SceneObject* elsewhere = CreateObject("Elsewhere");
    elsewhere->transform().setPosition({40, 0, 0});
    // Places the collider at its starting point first, so that the next step has a real move to
    // follow.
    Steps(1);
    c.move(*top, *leaf, *elsewhere);
    Steps(1);
    RaycastHit hit;
    const Vec3 above = c.expectedCentre + Vec3(0, 5, 0);
    // Starts 5 m above the expected centre and looks straight down, so the 1 m box must be hit at
    // height 0.5.
    ASSERT_TRUE(Physics::Raycast(above, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, leaf->GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    Destroy(top);
    Destroy(elsewhere);
    Destroy(leaf);
    // Clears the scene before the next case puts its leaf in the same place.
    Steps(1);
  }
}

// A watched object moved and destroyed before the next step, or moved while switched off,
// leaves nothing behind for the step to follow.
TEST_F(QueryTest, MovedThenDestroyedOrSwitchedOffCollidersAreNotFollowed) {
  SceneObject* gone = Box("Gone", {0, 0, 10}, {1, 1, 1});
  SceneObject* off = Box("Off", {5, 0, 10}, {1, 1, 1});
  Steps(1);
  gone->transform().setPosition({0, 0, 12});
  Destroy(gone);
  off->transform().setPosition({5, 0, 12});
  off->GetComponent<Collider>()->setEnabled(false);
  Steps(2);
  // Neither object may stay queued: one no longer exists and the other has its collider off.
  EXPECT_EQ(physics.counters().followChecks, 0u);
  off->GetComponent<Collider>()->setEnabled(true);  // joins where its object is now
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, 100, hit));
  // The near face of a 1 m box at z 12, which shows that the move made while switched off was not
  // lost.
  EXPECT_NEAR(hit.point.z, 11.5f, 1e-4f);
  // The line through x 0 held only the destroyed box.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
}

TEST_F(QueryTest, ScaleAndSizeChangesReshapeTheCollider) {
  SceneObject* crate = Box("Crate", {0, 0, 10}, {2, 2, 2});
  Steps(1);
  crate->transform().setLocalScale({1, 1, 3});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  // Scaling makes the 2 m depth 6 m, so the near face moves from 9 to 7.
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
  crate->GetComponent<BoxCollider>()->setSize({2, 2, 4});
  // No step in between: a new size must show in the very next query. The depth is now 4 * 3 = 12
  // m, and the near face is at 10 - 6 = 4.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  crate->GetComponent<BoxCollider>()->setCenter({0, 0, 1});  // 3 m in the scaled object
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  // The shape's centre moves to z 13, and 13 - 6 puts the near face at 7.
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
}

TEST_F(QueryTest, MeshGroundIsHitAndBadMeshesAreReportedAndLeftOut) {
  SceneObject* ground = Ground();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 10, 4}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

  struct Case {
    const char* name;
    CollisionMesh mesh;
  };
  // Every mesh has three vertices and one defect; with three vertices the highest valid index is
  // 2.
  const Case cases[] = {
      {"no triangles", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}}},
      {"ragged index list", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}}},
      {"index past the end", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}}},
      {"not a number",
       {{{0, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, 0, 1}}, {0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t before = Log::Capture().NextSeq();
    SceneObject* bad = CreateObject("Bad");
    // Hangs between the ray's start and the ground, so a shape made from the bad mesh could be hit
    // before the ground.
    bad->transform().setPosition({0, 5, 0});
    bad->AddComponent<MeshCollider>()->setMesh(std::make_shared<CollisionMesh>(c.mesh));
    ASSERT_TRUE(Physics::Raycast({0.1f, 10, 0.1f}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    auto lines = Log::Capture().Since(before).lines;
    // One line per bad mesh, and it must name the object so that the asset can be found.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("\"Bad\""), std::string::npos) << lines[0].text;
    Destroy(bad);
    Steps(1);
  }
}

TEST(PhysicsAdoption, APhysicsWorldAddedLaterTakesInTheCollidersAlreadyActive) {
  Log::SetConsoleEnabled(false);
  ManualClock clock;
  World world(clock);
  SceneObject* crate = CreateObject("Crate");
  crate->transform().setPosition({0, 0, 10});
  crate->AddComponent<BoxCollider>();
  SceneObject* hidden = CreateObject("Hidden");
  hidden->AddComponent<BoxCollider>();
  hidden->SetActive(false);
  // With no physics world there is nothing to ask, and the query reports a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  world.AddSystem<PhysicsWorld>();
  RaycastHit hit;
  // No frame has run since the system was added, so adding it must be enough to take in the crate.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider, crate->GetComponent<Collider>());
  // This ray runs from z -5 to 2: it crosses the hidden box at the origin and ends well before the
  // crate at 10.
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 7));  // the inactive one is not there
}

TEST_F(QueryTest, GravityCanBeChanged) {
  SceneObject* crate = Body("Crate", {0, 0, 0}, {1, 1, 1});
  Physics::setGravity({0, 0, 0});
  EXPECT_EQ(Physics::gravity(), Vec3(0, 0, 0));
  Steps(10);
  // Without gravity the resting crate must not move at all, so the comparison is exact.
  EXPECT_EQ(crate->transform().position(), Vec3(0, 0, 0));
  Physics::setGravity({0, -20, 0});
  Steps(1);
  // One step at the new gravity: 20 * 0.02 = 0.4 m/s downwards.
  EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().y, -0.4f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
