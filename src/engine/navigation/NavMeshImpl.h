#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/navigation/NavTileData.h"
#include "platform/engine/NavMesh.h"

namespace engine {

/// The Detour mesh and its query object. The query keeps search state, so every query takes
/// the mutex; the scratch buffers for paths live here so a query allocates nothing.
struct NavMesh::Impl {
  struct MeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  };
  struct QueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
  };

  /// Takes the tiles into a new mesh; null with `error` set when Detour refuses them.
  static std::unique_ptr<Impl> Create(nav::NavMeshData data, std::string& error);

  /// Nearest polygon to `point` within `halfExtents` by Detour's measure; 0 when none.
  dtPolyRef Nearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& onMesh) const;

  std::unique_ptr<dtNavMesh, MeshFree> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  dtQueryFilter filter;
  mutable std::mutex mutex;
  glm::vec3 halfExtents{2.0f, 4.0f, 2.0f};
  bool fromCache = false;
  int tileCount = 0;
  int polyCount = 0;
  // Every tile has its box tree, whose boxes hold the polygons' surfaces (not only outlines).
  bool boundedTrees = true;
  mutable std::vector<dtPolyRef> pathPolys;
  // The last nearest-point query and its answer: the mesh never changes, so the same question
  // (a vehicle standing still, asked every frame) gets the same answer without a search.
  struct LastSample {
    bool valid = false;
    glm::vec3 point{0.0f};
    float maxDistance = 0;
    bool found = false;
    glm::vec3 hit{0.0f};
    dtPolyRef ref = 0;  // the polygon of the last point found, a hint for the next search
  };
  mutable LastSample lastSample;
  // The polygons a box around a recent nearest-point query touched, in Detour's order.
  struct NearbyPoly {
    const dtMeshTile* tile;
    const dtPoly* poly;
    dtPolyRef ref;
  };
  struct Nearby {
    bool valid = false;
    glm::vec3 low{0.0f}, high{0.0f};
    std::vector<NearbyPoly> polys;
  };
  mutable Nearby nearby;
  mutable std::vector<float> straightPoints;
};

}  // namespace engine
