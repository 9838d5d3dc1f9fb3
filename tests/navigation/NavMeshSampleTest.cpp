#include <gtest/gtest.h>

#include <cmath>

#include "NavTestGeometry.h"
#include "platform/engine/NavMesh.h"

namespace engine::testing {
namespace {

class NavMeshSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Geometry square = Geometry().Quad(0, 0, 20, 20, 0.5f);
    mesh = NavMesh::Build(square.vertices, square.indices);
    ASSERT_TRUE(mesh);
  }
  std::shared_ptr<NavMesh> mesh;
};

TEST_F(NavMeshSampleTest, PointAboveTheMeshGetsTheSurfaceStraightBelow) {
  const glm::vec3 p(10.37f, 2.9f, 7.21f);
  glm::vec3 hit;
  ASSERT_TRUE(mesh->SamplePosition(p, 3.0f, hit));
  EXPECT_EQ(hit.x, p.x);  // exactly: callers compare x and z to tell "straight below"
  EXPECT_EQ(hit.z, p.z);
  EXPECT_NEAR(hit.y, 0.5f, 0.2f);
  EXPECT_FALSE(mesh->SamplePosition(glm::vec3(10, 4.0f, 10), 3.0f, hit)) << "3.5 m above";
}

TEST_F(NavMeshSampleTest, RadiusIsADistanceNotABox) {
  // Diagonally off the mesh corner: within a box of the radius but not within the radius.
  const glm::vec3 p(21.0f, 0.5f, 21.0f);
  glm::vec3 corner;
  ASSERT_TRUE(mesh->SamplePosition(p, 10.0f, corner));
  EXPECT_NEAR(corner.x, 19.0f, 0.4f);
  EXPECT_NEAR(corner.z, 19.0f, 0.4f);
  const float distance = glm::distance(p, corner);
  glm::vec3 hit;
  EXPECT_FALSE(mesh->SamplePosition(p, distance * 0.98f, hit));
  ASSERT_TRUE(mesh->SamplePosition(p, distance * 1.02f, hit));
  EXPECT_EQ(hit, corner);
}

TEST_F(NavMeshSampleTest, NearestEdgePointBesideTheMeshAndNothingBeyondTheRadius) {
  glm::vec3 hit;
  ASSERT_TRUE(mesh->SamplePosition(glm::vec3(22, 0.5f, 10), 4.0f, hit));
  EXPECT_NEAR(hit.x, 19.0f, 0.4f);
  EXPECT_NEAR(hit.z, 10.0f, 0.01f);
  EXPECT_FALSE(mesh->SamplePosition(glm::vec3(25, 0.5f, 10), 4.0f, hit));
  for (const float bad : {-1.0f, NAN, INFINITY})
    EXPECT_FALSE(mesh->SamplePosition(glm::vec3(10, 0.5f, 10), bad, hit)) << bad;
}

TEST(NavMeshSample, NearestOfSeveralPolygonsWins) {
  const Geometry g = PlaneWithHole();
  auto mesh = NavMesh::Build(g.vertices, g.indices);
  ASSERT_TRUE(mesh);
  // Inside the hole, nearer its lower edge (mesh at z 19) than its sides (x 19 and 41).
  glm::vec3 hit;
  ASSERT_TRUE(mesh->SamplePosition(glm::vec3(30, 0, 22), 9.0f, hit));
  EXPECT_NEAR(hit.z, 19.0f, 0.4f);
  EXPECT_NEAR(hit.x, 30.0f, 0.01f);
}

// Polygons are passed over when they cannot hold a nearer point, which depends on how far
// the search reaches: the nearest point found must not. Over a grid in and around the hole,
// every radius that reaches the nearest point finds exactly it.
TEST(NavMeshSample, TheNearestPointDoesNotDependOnTheRadius) {
  const Geometry g = PlaneWithHole();
  auto mesh = NavMesh::Build(g.vertices, g.indices);
  ASSERT_TRUE(mesh);
  int compared = 0;
  for (float x = 14; x <= 46; x += 1.3f)
    for (float z = 14; z <= 46; z += 1.3f)
      for (float y : {0.0f, 1.5f}) {
        const glm::vec3 p(x, y, z);
        glm::vec3 widest;
        if (!mesh->SamplePosition(p, 40.0f, widest)) continue;
        const float distance = glm::distance(p, widest);
        for (float radius : {2.0f, 5.0f, 9.0f, 15.0f}) {
          if (std::fabs(distance - radius) < 0.01f * radius) continue;  // on the edge
          glm::vec3 hit;
          const bool found = mesh->SamplePosition(p, radius, hit);
          ASSERT_EQ(found, distance < radius) << x << " " << y << " " << z << " r " << radius;
          if (!found) continue;
          EXPECT_EQ(hit, widest) << x << " " << y << " " << z << " r " << radius;
          ++compared;
        }
      }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace engine::testing
