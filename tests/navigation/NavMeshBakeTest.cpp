/*
 * Checks that a navmesh survives the trip to bytes and back, and that the disk cache reuses,
 * replaces or goes without a stored bake as it should. The fixture builds one mesh from a plane
 * with a hole, and the path across that plane is the usual measure of whether two meshes agree.
 * Damage cases edit a copy of the serialized bytes, resealing the checksum when a later check is
 * the one to be reached. Cache cases count the files in a directory of their own.
 */
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "NavTestGeometry.h"
#include "engine/navigation/Fnv1a.h"
#include "platform/engine/NavMesh.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

constexpr size_t kTileOffset = 48;  // the first tile block in a bake, after the grid header

// The straight line at x 30 runs through the hole, so the result has corners worth comparing. A
// failed search is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value.
std::vector<glm::vec3> PathOf(const NavMesh& mesh) {
  std::vector<glm::vec3> corners;
  EXPECT_TRUE(mesh.FindPath(glm::vec3(30, 0, 5), glm::vec3(30, 0, 55), corners));
  return corners;
}

// Puts a valid checksum back after a deliberate change, as a careless writer would.
void Reseal(std::vector<uint8_t>& bytes) {
  // The last 8 bytes hold the sum of everything before them. The buffer must have at least 8
  // bytes, or the subtraction wraps around.
  nav::Fnv1a sum;
  sum.Add(bytes.data(), bytes.size() - 8);
  const uint64_t value = sum.Value();
  std::memcpy(bytes.data() + bytes.size() - 8, &value, 8);
}

class NavMeshBakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh = NavMesh::Build(geometry.vertices, geometry.indices);
    ASSERT_TRUE(mesh);
    // A folder of this process's own: the cases run in parallel processes, and other test
    // runs on the machine may be in the same temporary folder.
    std::string pattern = (fs::path(::testing::TempDir()) / "navcache-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the string must be writable and holds the real
    // folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch = pattern;
    dir = scratch / "cache";
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed cleanup there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }
  size_t FilesInCache() const {
    // directory_iterator throws on a missing folder, so a cache that was never made counts as 0
    // files.
    return fs::exists(dir) ? std::distance(fs::directory_iterator(dir), fs::directory_iterator())
                           : 0;
  }

  Geometry geometry = PlaneWithHole();
  std::shared_ptr<NavMesh> mesh;
  fs::path scratch;
  fs::path dir;  // not made yet: the cache makes it
};

TEST_F(NavMeshBakeTest, LoadedBakeGivesTheSamePaths) {
  const std::vector<uint8_t> bytes = mesh->Serialize();
  std::string error;
  auto loaded = NavMesh::LoadBaked(bytes, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(PathOf(*loaded), PathOf(*mesh));
  EXPECT_EQ(loaded->PolygonCount(), mesh->PolygonCount());
  EXPECT_EQ(loaded->Serialize(), bytes);
}

TEST_F(NavMeshBakeTest, TiledBakeRoundTrips) {
  NavMeshSettings tiled;
  tiled.tileSize = 48;
  auto built = NavMesh::Build(geometry.vertices, geometry.indices, tiled);
  ASSERT_TRUE(built);
  // Makes sure the round trip really covers more than one tile.
  ASSERT_GT(built->TileCount(), 1);
  auto loaded = NavMesh::LoadBaked(built->Serialize());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->TileCount(), built->TileCount());
  EXPECT_EQ(PathOf(*loaded), PathOf(*built));
}

TEST_F(NavMeshBakeTest, DamagedBakesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = mesh->Serialize();
  // Each case gets a fresh copy of the good bake, so it carries one kind of damage only.
  const auto changed = [&](auto change) {
    std::vector<uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  const auto header = [&](std::vector<uint8_t>& bytes) {
    // Points into the vector's own storage, so it is valid only until the vector grows.
    return reinterpret_cast<dtMeshHeader*>(bytes.data() + kTileOffset);
  };
  // The reason shows which check refused the bytes. The foreign file is not resealed and still
  // reports its first byte, so that check comes before the checksum.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "too short"},
      {"half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "checksum"},
      {"one bit flipped", changed([](auto& b) { b[b.size() / 2] ^= 0x10; }), "checksum"},
      {"foreign file", changed([](auto& b) { b[0] = 'X'; }), "not a navmesh bake"},
      {"trailing bytes", changed([](auto& b) {
         // Goes in ahead of the 8 checksum bytes, so that Reseal overwrites the old sum and covers
         // the four zeros.
         b.insert(b.end() - 8, 4, 0);
         Reseal(b);
       }),
       "trailing"},
      {"vertex count lies", changed([&](auto& b) {
         // One more vertex claims 12 bytes that the tile does not have.
         header(b)->vertCount += 1;
         Reseal(b);
       }),
       "size does not match"},
      {"vertex index out of range", changed([&](auto& b) {
         const dtMeshHeader* h = header(b);
         // In a Detour tile the polygons follow the header and the vertices, each block rounded up
         // to 4 bytes.
         const size_t polys = kTileOffset + dtAlign4(sizeof(dtMeshHeader)) +
                              dtAlign4(sizeof(float) * 3 * h->vertCount);
         reinterpret_cast<dtPoly*>(b.data() + polys)->verts[1] = 0xfff0;
         Reseal(b);
       }),
       "vertex index"},
      {"no link space", changed([&](auto& b) {
         // Detour writes to links[maxLinkCount - 1] when it adds a tile, so zero has to be refused
         // before that.
         header(b)->maxLinkCount = 0;
         Reseal(b);
       }),
       "no link space"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(NavMesh::LoadBaked(c.bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(NavMeshBakeTest, SecondBuildOfTheSameGeometryComesFromTheCache) {
  // The old text shows that a successful build clears the error.
  std::string error = "stale";
  auto first = NavMesh::BuildCached(geometry.vertices, geometry.indices, {}, dir, &error);
  ASSERT_TRUE(first);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(first->FromCache());
  EXPECT_EQ(FilesInCache(), 1u);

  auto second = NavMesh::BuildCached(geometry.vertices, geometry.indices, {}, dir, &error);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->FromCache());
  EXPECT_EQ(PathOf(*second), PathOf(*first));

  NavMeshSettings narrower;
  narrower.agentRadius = 0.5f;
  auto other = NavMesh::BuildCached(geometry.vertices, geometry.indices, narrower, dir, &error);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->FromCache()) << "other settings make another mesh";
  Geometry moved = geometry;
  moved.vertices[0].x += 0.5f;
  auto third = NavMesh::BuildCached(moved.vertices, moved.indices, {}, dir, &error);
  ASSERT_TRUE(third);
  EXPECT_FALSE(third->FromCache()) << "other geometry makes another mesh";
  EXPECT_EQ(FilesInCache(), 3u);
}

TEST_F(NavMeshBakeTest, DamagedCacheFileIsRebuiltAndReplaced) {
  ASSERT_TRUE(NavMesh::BuildCached(geometry.vertices, geometry.indices, {}, dir));
  // One build into a new cache leaves one file, so the first entry is the bake.
  const fs::path file = fs::directory_iterator(dir)->path();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a bake";

  std::string error;
  auto rebuilt = NavMesh::BuildCached(geometry.vertices, geometry.indices, {}, dir, &error);
  ASSERT_TRUE(rebuilt) << error;
  EXPECT_FALSE(rebuilt->FromCache());
  EXPECT_EQ(PathOf(*rebuilt), PathOf(*mesh));
  // A further call is needed to show that the rebuilt mesh was also stored over the damaged file.
  auto again = NavMesh::BuildCached(geometry.vertices, geometry.indices, {}, dir);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->FromCache());
  EXPECT_EQ(FilesInCache(), 1u);
}

TEST_F(NavMeshBakeTest, UnwritableCacheStillGivesTheMeshAndSaysWhy) {
  fs::create_directories(dir);
  // A regular file where a folder is needed makes the cache path impossible to create, whatever
  // rights the user has.
  std::ofstream(dir / "file") << "x";
  std::string error;
  auto built =
      NavMesh::BuildCached(geometry.vertices, geometry.indices, {}, dir / "file" / "sub", &error);
  ASSERT_TRUE(built);
  EXPECT_NE(error.find("not stored"), std::string::npos) << error;
  EXPECT_EQ(PathOf(*built), PathOf(*mesh));
}

TEST_F(NavMeshBakeTest, BadGeometryIsNotCached) {
  std::string error;
  // Two indices cannot form a triangle, so the build fails and nothing may be stored.
  const std::vector<int> ragged{0, 1};
  EXPECT_FALSE(NavMesh::BuildCached(geometry.vertices, ragged, {}, dir, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FilesInCache(), 0u);
}

}  // namespace
}  // namespace engine::testing
