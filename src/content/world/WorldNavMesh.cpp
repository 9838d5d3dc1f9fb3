/*
 * Feeds the layout's triangles and the shared bake settings to the engine's cached build, which
 * also fills in the error text.
 */
#include "content/world/WorldNavMesh.h"

#include "content/world/WorldGeometry.h"

namespace content {

std::filesystem::path NavBakeFolder(const std::filesystem::path& dataDir) {
  return dataDir / "navbake";
}

WorldNavLoad LoadWorldNavMesh(const WorldLayout& world, const std::filesystem::path& bakeDir) {
  const NavInput in = BuildNavInput(world);
  WorldNavLoad result;
  result.mesh = engine::NavMesh::BuildCached(in.vertices, in.indices, WorldNavSettings(), bakeDir,
                                             &result.error);
  // Tests the pointer first, so a failed build leaves this false.
  result.fromBake = result.mesh && result.mesh->FromCache();
  return result;
}

}  // namespace content
