/*
 * Turns packed tiles into a Detour mesh with its query object, and looks up nearest polygons on
 * it. Create sets up the grid, adds the tiles, then binds the query and sizes the path buffers; a
 * failure on the way returns null and frees what was made so far.
 */
#include "engine/navigation/NavMeshImpl.h"

namespace engine {
namespace {

constexpr int kMaxSearchNodes = 16384;  // A* node pool; enough for a town-sized mesh
constexpr int kMaxPathPolys = 4096;

}  // namespace

std::unique_ptr<NavMesh::Impl> NavMesh::Impl::Create(nav::NavMeshData data, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->mesh.reset(dtAllocNavMesh());
  impl->query.reset(dtAllocNavMeshQuery());
  if (!impl->mesh || !impl->query) {
    error = "navmesh: out of memory";
    return nullptr;
  }
  if (dtStatusFailed(impl->mesh->init(&data.params))) {
    error = "navmesh: Detour refused the mesh grid";
    return nullptr;
  }
  for (nav::NavTileData& tile : data.tiles) {
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.Data());
    const int polys = header->polyCount;
    // One tile without a box tree clears the flag for the whole mesh.
    if (header->bvNodeCount == 0) impl->boundedTrees = false;
    const dtStatus status =
        impl->mesh->addTile(tile.Data(), tile.Size(), DT_TILE_FREE_DATA, 0, nullptr);
    // A refused tile still belongs to `tile`, whose destructor frees it; releasing it before this
    // check would leak the block.
    if (dtStatusFailed(status)) {
      error = dtStatusDetail(status, DT_ALREADY_OCCUPIED) ? "navmesh: two tiles share a place"
                                                          : "navmesh: Detour refused a tile";
      return nullptr;
    }
    tile.Release();  // the mesh frees it now
    ++impl->tileCount;
    impl->polyCount += polys;
  }
  if (dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes))) {
    error = "navmesh: out of memory for the query";
    return nullptr;
  }
  impl->pathPolys.resize(kMaxPathPolys);
  impl->straightPoints.resize(3 * (kMaxPathPolys + 2));
  return impl;
}

// Uses the shared query, so the caller must hold `mutex`. A failed search and an empty box both
// come back as 0.
dtPolyRef NavMesh::Impl::Nearest(const glm::vec3& point, const glm::vec3& extents,
                                 glm::vec3& onMesh) const {
  dtPolyRef ref = 0;
  if (dtStatusFailed(query->findNearestPoly(&point.x, &extents.x, &filter, &ref, &onMesh.x)))
    return 0;
  return ref;
}

}  // namespace engine
