/*
 * Builds meshes from simple shapes and checks the paths and raycasts they give, and the reasons
 * given for refusing bad input. The parameterized tests run under four layouts: one tile with
 * either of two partitions, and two tile sizes. They get their mesh from Make, which takes the
 * layout from GetParam. Results are mostly held against the source shapes with a tolerance,
 * because the mesh edge lies about 1 m inside them and shifts with the voxels. The plain tests
 * that follow cover many tiles, triangle winding and refused builds.
 */
#include <gtest/gtest.h>

#include <string>

#include "NavTestGeometry.h"
#include "platform/engine/NavMesh.h"

namespace engine::testing {
namespace {

// The agent keeps 1 m from edges; allow for the 0.3 m voxels.
constexpr float kClearance = 0.6f;

struct Variant {
  const char* name;
  NavMeshSettings settings;
};

// The size is in voxels, not metres: at 0.3 m each, 32 cells make a tile 9.6 m wide.
NavMeshSettings Tiled(int cells) {
  NavMeshSettings s;
  s.tileSize = cells;
  return s;
}
NavMeshSettings Monotone() {
  NavMeshSettings s;
  s.partition = NavPartition::Monotone;
  return s;
}

// Every layout must give the same kind of path whichever way the mesh is cut up.
class NavMeshPathTest : public ::testing::TestWithParam<Variant> {
 protected:
  // Returns null after recording the failure, so each caller still has to ASSERT before using the
  // mesh.
  std::shared_ptr<NavMesh> Make(const Geometry& g) {
    std::string error;
    auto mesh = NavMesh::Build(g.vertices, g.indices, GetParam().settings, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
  }
};

TEST_P(NavMeshPathTest, PathTurnsTheCornerOfAnLRoadAndEndsAtTheTarget) {
  auto mesh = Make(LRoad());
  ASSERT_TRUE(mesh);
  const glm::vec3 from(5, 0, 5), to(35, 0, 35);
  std::vector<glm::vec3> corners;
  bool complete = false;
  ASSERT_TRUE(mesh->FindPath(from, to, corners, &complete));
  EXPECT_TRUE(complete);
  ASSERT_GE(corners.size(), 3u) << "a straight line would leave the road";
  EXPECT_LT(glm::distance(corners.front(), from), 0.25f);
  EXPECT_LT(glm::distance(corners.back(), to), 0.25f);
  EXPECT_TRUE(AllAlong(corners, [](float x, float z) { return InsideLRoad(x, z, kClearance); }));
  // Going 30 along x and then 30 along z would be 60; the straight line, which leaves the road, is
  // about 42.4.
  EXPECT_LT(PathLength(corners), 30.0f + 30.0f) << "should cut the corner, not run to the ends";
}

TEST_P(NavMeshPathTest, PathGoesAroundAHoleAndEndsAtTheTarget) {
  auto mesh = Make(PlaneWithHole());
  ASSERT_TRUE(mesh);
  const glm::vec3 from(30, 0, 5), to(30, 0, 55);
  std::vector<glm::vec3> corners;
  ASSERT_TRUE(mesh->FindPath(from, to, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(glm::distance(corners.back(), to), 0.25f);
  EXPECT_TRUE(AllAlong(corners, [](float x, float z) { return !InHole(x, z, kClearance); }));
  // The straight distance is 50, so the limit leaves 30 for the detour around the hole.
  EXPECT_LT(PathLength(corners), 80.0f);
}

TEST_P(NavMeshPathTest, EndsAwayFromTheMeshGiveNoPath) {
  auto mesh = Make(LRoad());
  ASSERT_TRUE(mesh);
  // For z above 10 the road covers only x 30 to 40, so farBeside is 10 m from it; farAbove is
  // right over the road but 10 m up.
  const glm::vec3 onRoad(5, 0, 5), farBeside(20, 0, 30), farAbove(5, 10, 5);
  const struct {
    glm::vec3 from, to;
  } cases[] = {{farBeside, onRoad}, {onRoad, farBeside}, {farAbove, onRoad}, {farBeside, farAbove}};
  for (const auto& c : cases) {
    // Both outputs start with the wrong contents, so the checks below prove that a failed search
    // resets them.
    std::vector<glm::vec3> corners{glm::vec3(1, 2, 3)};
    bool complete = true;
    EXPECT_FALSE(mesh->FindPath(c.from, c.to, corners, &complete));
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(complete);
  }
  EXPECT_FALSE(mesh->IsOnMesh(farBeside));
  // The mesh starts about 1 m in from the kerb, so this point at z 0.2 passes only because
  // IsOnMesh allows some distance sideways as well as in height.
  EXPECT_TRUE(mesh->IsOnMesh(glm::vec3(5, 1.5f, 0.2f))) << "a car at the kerb, above the road";
}

TEST_P(NavMeshPathTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
  // Two separate plates with a gap from x 20 to 30.
  auto mesh = Make(Geometry().Quad(0, 0, 20, 10).Quad(30, 0, 50, 10));
  ASSERT_TRUE(mesh);
  std::vector<glm::vec3> corners;
  bool complete = true;
  ASSERT_TRUE(mesh->FindPath(glm::vec3(5, 0, 5), glm::vec3(40, 0, 5), corners, &complete));
  EXPECT_FALSE(complete);
  // The first plate ends at x 20 and the agent keeps 1 m from its edge, which puts the nearest
  // reachable point at about 19.
  EXPECT_NEAR(corners.back().x, 19.0f, 0.5f);
  EXPECT_LT(corners.back().x, 20.0f);
}

TEST_P(NavMeshPathTest, RaycastStopsAtTheHoleAndPassesBesideIt) {
  auto mesh = Make(PlaneWithHole());
  ASSERT_TRUE(mesh);
  glm::vec3 hit;
  EXPECT_TRUE(mesh->Raycast(glm::vec3(10, 0, 30), glm::vec3(50, 0, 30), hit));
  // The hole's side is at x 20, less the 1 m kept from edges.
  EXPECT_NEAR(hit.x, 19.0f, 0.5f);
  EXPECT_NEAR(hit.z, 30.0f, 0.01f);
  // False means that nothing was in the way, and hit is then the end of the ray.
  EXPECT_FALSE(mesh->Raycast(glm::vec3(5, 0, 10), glm::vec3(55, 0, 10), hit));
  EXPECT_LT(glm::distance(hit, glm::vec3(55, 0, 10)), 0.25f);
  const glm::vec3 offMesh(30, 0, 30);
  // A ray that starts off the mesh counts as blocked at once, with hit set to exactly the start
  // point.
  EXPECT_TRUE(mesh->Raycast(offMesh, glm::vec3(50, 0, 10), hit));
  EXPECT_EQ(hit, offMesh);
}

// The variant's name becomes part of the test name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, NavMeshPathTest,
                         ::testing::Values(Variant{"OneTileWatershed", {}},
                                           Variant{"OneTileMonotone", Monotone()},
                                           Variant{"Tiles32", Tiled(32)},
                                           Variant{"Tiles64", Tiled(64)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshTiles, LongRoadCrossesManyTiles) {
  std::string error;
  auto mesh = NavMesh::Build(Geometry().Quad(0, 0, 200, 8).vertices,
                             Geometry().Quad(0, 0, 200, 8).indices, Tiled(32), &error);
  ASSERT_TRUE(mesh) << error;
  // 200 m divided by 9.6 m per tile is about 20.8, so the road needs at least 20 tiles along its
  // length.
  EXPECT_GE(mesh->TileCount(), 20);
  std::vector<glm::vec3> corners;
  bool complete = false;
  ASSERT_TRUE(mesh->FindPath(glm::vec3(2, 0, 4), glm::vec3(198, 0, 4), corners, &complete));
  EXPECT_TRUE(complete);
  EXPECT_LT(glm::distance(corners.back(), glm::vec3(198, 0, 4)), 0.25f);
}

TEST(NavMeshWinding, EitherWindingIsWalkable) {
  const Geometry up = LRoad();
  // The L road again with its triangles turned over; the paths must match exactly, not just
  // nearly.
  const Geometry down = Geometry().Quad(0, 0, 40, 10, 0, true).Quad(30, 0, 40, 40, 0, true);
  std::vector<glm::vec3> a, b;
  auto meshUp = NavMesh::Build(up.vertices, up.indices);
  auto meshDown = NavMesh::Build(down.vertices, down.indices);
  ASSERT_TRUE(meshUp && meshDown);
  ASSERT_TRUE(meshUp->FindPath(glm::vec3(5, 0, 5), glm::vec3(35, 0, 35), a));
  ASSERT_TRUE(meshDown->FindPath(glm::vec3(5, 0, 5), glm::vec3(35, 0, 35), b));
  EXPECT_EQ(a, b);
}

TEST(NavMeshBuild, BadInputIsRefusedWithAReason) {
  const Geometry road = LRoad();
  const Geometry steep = [] {
    Geometry g;
    // Rises 10 over a run of 10, a 45 degree slope, which the default settings refuse.
    g.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 10, 10}, {10, 10, 0}};
    g.indices = {0, 1, 2, 0, 2, 3};
    return g;
  }();
  auto withNaN = road.vertices;
  withNaN[2].y = NAN;
  auto settings = [](auto change) {
    NavMeshSettings s;
    change(s);
    return s;
  };
  // Each row spoils one thing and names a piece of the expected message, so a refusal for another
  // cause fails the test. In the last row a radius of 6 takes 12 off a road 10 wide, which leaves
  // nothing to walk on. The limit behind the polygon size row is Detour's 6 vertices per polygon.
  const struct {
    const char* name;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    NavMeshSettings settings;
    const char* reason;
  } cases[] = {
      {"no triangles", road.vertices, {}, {}, "triangle list"},
      {"ragged list", road.vertices, {0, 1, 2, 3}, {}, "triangle list"},
      {"index past end", road.vertices, {0, 1, 8}, {}, "outside"},
      {"negative index", road.vertices, {0, -1, 2}, {}, "outside"},
      {"not finite", withNaN, road.indices, {}, "not finite"},
      {"too steep", steep.vertices, steep.indices, {}, "no walkable surface"},
      {"zero cells", road.vertices, road.indices, settings([](auto& s) { s.cellSize = 0; }),
       "cell size"},
      {"polygon size", road.vertices, road.indices, settings([](auto& s) { s.vertsPerPoly = 7; }),
       "verts per polygon"},
      {"vertical slope", road.vertices, road.indices,
       settings([](auto& s) { s.agentMaxSlopeDegrees = 90; }), "slope"},
      {"tiny tiles", road.vertices, road.indices, settings([](auto& s) { s.tileSize = 8; }),
       "tile size"},
      {"agent wider than the road", road.vertices, road.indices,
       settings([](auto& s) { s.agentRadius = 6; }), "no walkable surface"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(NavMesh::Build(c.vertices, c.indices, c.settings, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace engine::testing
