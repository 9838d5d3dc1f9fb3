#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

// The mesh remembers its last answer for a repeated question: asked again, asked with another
// radius in between, or after another point, every answer is the one a mesh that had never been
// asked before gives, found or not (and a point not found leaves the hit as it was). The
// reference is asked something else first each time, so it always searches.
TEST(NavMeshSample, ARepeatedQuestionGetsTheSameAnswer) {
  const Geometry g = PlaneWithHole();
  auto reference = NavMesh::Build(g.vertices, g.indices);
  auto asked = NavMesh::Build(g.vertices, g.indices);
  ASSERT_TRUE(reference && asked);
  const glm::vec3 untouched(-7.0f);
  auto answer = [&](NavMesh& mesh, const glm::vec3& p, float radius) {
    glm::vec3 hit = untouched;
    const bool found = mesh.SamplePosition(p, radius, hit);
    return std::pair(found, hit);
  };
  int found = 0, missed = 0;
  for (float x = 14; x <= 46; x += 2.1f)
    for (float z = 14; z <= 46; z += 2.1f)
      for (float radius : {0.5f, 3.0f}) {
        const glm::vec3 p(x, 0.7f, z), other(z, 0.0f, x);
        answer(*reference, glm::vec3(-100.0f), 1.0f);
        const auto expected = answer(*reference, p, radius);
        (expected.first ? found : missed) += 1;
        EXPECT_EQ(answer(*asked, p, radius), expected);
        EXPECT_EQ(answer(*asked, p, radius), expected);  // remembered
        answer(*asked, p, radius * 2);
        EXPECT_EQ(answer(*asked, p, radius), expected);
        answer(*asked, other, radius);
        EXPECT_EQ(answer(*asked, p, radius), expected);
      }
  EXPECT_GT(found, 50);
  EXPECT_GT(missed, 5);
}

// Rolling ground with a deck above part of it: polygons with height detail, and two levels.
Geometry BumpsAndDeck() {
  Geometry g;
  constexpr int kCells = 40;
  constexpr float kCell = 1.5f;
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j <= kCells; ++j) {
      const float x = i * kCell, z = j * kCell;
      g.vertices.push_back({x, 0.8f * std::sin(x / 4) * std::cos(z / 5), z});
    }
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const int a = i * (kCells + 1) + j, b = a + kCells + 1;
      g.indices.insert(g.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  return g.Quad(15, 15, 40, 30, 3.5f);
}

// Each search starts from the polygon of the last answer and reaches only as far as its point:
// over bumps and under a deck, stepping a little (the hint holds) or jumping (it does not), every
// answer is bit for bit the one a mesh asked nothing before gives.
TEST(NavMeshSample, TheLastAnswerSpeedsTheNextWithoutChangingIt) {
  const Geometry g = BumpsAndDeck();
  auto asked = NavMesh::Build(g.vertices, g.indices);
  ASSERT_TRUE(asked);
  const std::vector<uint8_t> bake = asked->Serialize();
  int compared = 0;
  auto check = [&](const glm::vec3& p) {
    auto fresh = NavMesh::LoadBaked(bake);
    ASSERT_TRUE(fresh);
    glm::vec3 expected(-7.0f), hit(-7.0f);
    const bool found = fresh->SamplePosition(p, 3.0f, expected);
    ASSERT_EQ(asked->SamplePosition(p, 3.0f, hit), found) << p.x << " " << p.y << " " << p.z;
    using Bits = std::array<uint32_t, 3>;
    EXPECT_EQ(std::bit_cast<Bits>(hit), std::bit_cast<Bits>(expected))
        << p.x << " " << p.y << " " << p.z;
    compared += found;
  };
  for (float t = 0; t < 60; t += 0.23f)  // a drive across, at a changing height
    check({t, 0.4f + 2.5f * std::fabs(std::sin(t / 7)), 22 + 8 * std::sin(t / 9)});
  for (float t = 0; t < 60; t += 7.9f)  // jumps
    for (float u = 0; u < 60; u += 11.3f) check({t, 1.7f, u});
  EXPECT_GT(compared, 200);
}

}  // namespace
}  // namespace engine::testing
