/*
 * Checks that path and position queries go through one shared mesh slot: they fail while it is
 * empty, match the mesh's own answer once it is set, and fail again after it is cleared.
 */
#include <gtest/gtest.h>

#include "NavTestGeometry.h"
#include "platform/engine/Navigation.h"

namespace engine::testing {
namespace {

class NavigationSlotTest : public ::testing::Test {
 protected:
  // The slot is static state, so it is emptied here even when an assertion ends a test early.
  void TearDown() override { Navigation::SetActive(nullptr); }
};

TEST_F(NavigationSlotTest, QueriesFailWithoutAnActiveMeshAndUseItWhenSet) {
  const glm::vec3 from(5, 0, 5), to(35, 0, 35);
  // Starts with a point in it, so the empty check below proves that a failed query clears its
  // output.
  std::vector<glm::vec3> corners{from};
  glm::vec3 hit;
  EXPECT_FALSE(Navigation::Active());
  EXPECT_FALSE(Navigation::CalculatePath(from, to, corners));
  EXPECT_TRUE(corners.empty());
  EXPECT_FALSE(Navigation::SamplePosition(from, 3.0f, hit));

  const Geometry road = LRoad();
  auto mesh = NavMesh::Build(road.vertices, road.indices);
  ASSERT_TRUE(mesh);
  Navigation::SetActive(mesh);
  EXPECT_EQ(Navigation::Active(), mesh);
  EXPECT_TRUE(Navigation::CalculatePath(from, to, corners));
  std::vector<glm::vec3> direct;
  mesh->FindPath(from, to, direct);
  EXPECT_EQ(corners, direct);
  EXPECT_TRUE(Navigation::SamplePosition(glm::vec3(5, 1, 5), 3.0f, hit));

  Navigation::SetActive(nullptr);
  EXPECT_FALSE(Navigation::CalculatePath(from, to, corners));
  EXPECT_TRUE(corners.empty());
}

}  // namespace
}  // namespace engine::testing
