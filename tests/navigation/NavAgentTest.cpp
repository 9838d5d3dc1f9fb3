/*
 * Puts a NavAgent on a scene object and checks when it has a path, where that path starts and what
 * makes it go away. The fixture makes the mesh known through Navigation::SetActive, so a test can
 * withdraw it and put it back under a living agent. Tests move the object, call SetDestination and
 * then read the agent's state.
 */
#include <gtest/gtest.h>

#include "NavTestGeometry.h"
#include "engine_core/WorldFixture.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/SceneObject.h"

namespace engine::testing {
namespace {

class NavAgentTest : public WorldFixture {
 protected:
  void SetUp() override {
    const Geometry road = LRoad().Quad(60, 0, 80, 10);  // plus an island no road reaches
    mesh = NavMesh::Build(road.vertices, road.indices);
    ASSERT_TRUE(mesh);
    Navigation::SetActive(mesh);
    object = CreateObject("PathDrawer");
    // The object floats 1.5 above the road while path starts are checked at y 0, so planning has
    // to bring the start down to the mesh.
    object->transform().setPosition(Vec3(5, 1.5f, 5));
    agent = object->AddComponent<NavAgent>();
  }
  void TearDown() override {
    // The active mesh is not tied to this fixture; left set, it would still be active for the next
    // test in the process.
    Navigation::SetActive(nullptr);
    WorldFixture::TearDown();
  }

  std::shared_ptr<NavMesh> mesh;
  SceneObject* object = nullptr;
  NavAgent* agent = nullptr;
};

TEST_F(NavAgentTest, PlansFromTheObjectsCurrentPositionToTheDestination) {
  const Vec3 target(35, 0, 35);
  ASSERT_TRUE(agent->SetDestination(target));
  EXPECT_EQ(agent->destination(), target);
  ASSERT_TRUE(agent->HasPath());
  EXPECT_TRUE(agent->PathComplete());
  EXPECT_GE(agent->Corners().size(), 3u);
  EXPECT_LT(glm::distance(agent->Corners().front(), Vec3(5, 0, 5)), 0.25f);
  EXPECT_LT(glm::distance(agent->Corners().back(), target), 0.25f);

  object->transform().setPosition(Vec3(35, 1.5f, 5));
  ASSERT_TRUE(agent->SetDestination(target));
  EXPECT_LT(glm::distance(agent->Corners().front(), Vec3(35, 0, 5)), 0.25f);
  EXPECT_EQ(agent->Corners().size(), 2u) << "straight up the second road";

  agent->ResetPath();
  EXPECT_FALSE(agent->HasPath());
  EXPECT_TRUE(agent->Corners().empty());
  EXPECT_EQ(agent->destination(), target);
}

TEST_F(NavAgentTest, UnreachableDestinationGivesAPathThatStopsShort) {
  // x 70 lies on the island, so the target itself is on the mesh; only the gap from x 40 to 60
  // keeps the path from completing.
  ASSERT_TRUE(agent->SetDestination(Vec3(70, 0, 5)));
  EXPECT_TRUE(agent->HasPath());
  EXPECT_FALSE(agent->PathComplete());
}

TEST_F(NavAgentTest, NoPathOffTheMeshWithoutAMeshOrWhileSwitchedOff) {
  EXPECT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination(Vec3(35, 0, 35)));

  object->transform().setPosition(Vec3(15, 0, 30));  // beside the roads
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(Vec3(35, 0, 35)));
  EXPECT_FALSE(agent->HasPath()) << "a failed plan leaves no stale path";

  object->transform().setPosition(Vec3(5, 1.5f, 5));
  Navigation::SetActive(nullptr);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(Vec3(35, 0, 35)));
  Navigation::SetActive(mesh);

  ASSERT_TRUE(agent->SetDestination(Vec3(35, 0, 35)));
  agent->setEnabled(false);
  EXPECT_FALSE(agent->HasPath()) << "switching the agent off drops its path";
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(Vec3(35, 0, 35)));
  agent->setEnabled(true);
  // Plans again so that there is a path for SetActive(false) to drop.
  ASSERT_TRUE(agent->SetDestination(Vec3(35, 0, 35)));
  object->SetActive(false);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_FALSE(agent->SetDestination(Vec3(35, 0, 35)));
}

}  // namespace
}  // namespace engine::testing
