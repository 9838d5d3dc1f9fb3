#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// How the walkable area is cut into regions before polygons are made. Watershed gives the
/// nicest polygons; monotone is a little faster and never leaves holes, but makes long slivers.
enum class NavPartition { Watershed, Monotone };

/// Build settings of a walkable mesh. Lengths are in metres unless stated otherwise. The
/// defaults suit a car: 1 m radius, 2 m height, 0.4 m kerb climb, 30 degree slopes.
struct NavMeshSettings {
  float cellSize = 0.3f;    ///< horizontal voxel size
  float cellHeight = 0.2f;  ///< vertical voxel size
  float agentHeight = 2.0f;
  float agentRadius = 1.0f;  ///< the mesh keeps this far from walls and edges
  float agentMaxClimb = 0.4f;
  float agentMaxSlopeDegrees = 30.0f;
  float regionMinSize = 8.0f;         ///< cells per side; smaller isolated patches are dropped
  float regionMergeSize = 20.0f;      ///< cells per side; smaller regions merge into neighbours
  float edgeMaxLength = 12.0f;        ///< longest polygon edge along a border; 0 = unlimited
  float edgeMaxError = 1.3f;          ///< cells a simplified border may stray from the voxels
  int vertsPerPoly = 6;               ///< 3 to 6
  float detailSampleDistance = 6.0f;  ///< cells between height samples; below 1 = none
  float detailSampleMaxError = 1.0f;  ///< cell heights the height detail may stray
  NavPartition partition = NavPartition::Watershed;
  /// Cells per tile side, 32 to 4096. 0 = automatic: one tile when the geometry spans at most
  /// 1024 cells a side, otherwise tiles of 256 cells. Tiles build in parallel on the job workers
  /// and keep big worlds within Detour's per-tile limits; paths cross tile seams freely.
  int tileSize = 0;
};

/// A walkable mesh over level geometry and the queries on it (paths, nearest point, walkability
/// ray). Built from triangles, or loaded from a baked copy. Queries are safe from any thread
/// (they are serialised).
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Builds from a triangle list (3 indices per triangle). The winding does not matter: a
  /// triangle is walkable when its slope is within agentMaxSlopeDegrees. Returns null and sets
  /// `error` on bad input (index out of range, non-finite vertex, invalid settings) or when no
  /// walkable surface remains.
  static std::shared_ptr<NavMesh> Build(std::span<const glm::vec3> vertices,
                                        std::span<const int> indices,
                                        const NavMeshSettings& settings = {},
                                        std::string* error = nullptr);

  /// The baked form of this mesh, for LoadBaked. Self-checking: a damaged copy is refused.
  std::vector<uint8_t> Serialize() const;

  /// Loads a baked mesh. Returns null and sets `error` when the bytes are not an intact bake.
  static std::shared_ptr<NavMesh> LoadBaked(std::span<const uint8_t> bytes,
                                            std::string* error = nullptr);

  /// Loads the bake of exactly this geometry and these settings from `cacheDir` if one is there
  /// and intact; otherwise builds and stores the bake there (a damaged file is replaced). A
  /// returned mesh with a non-empty `error` means the bake could not be stored; the mesh is good.
  static std::shared_ptr<NavMesh> BuildCached(std::span<const glm::vec3> vertices,
                                              std::span<const int> indices,
                                              const NavMeshSettings& settings,
                                              const std::filesystem::path& cacheDir,
                                              std::string* error = nullptr);

  /// The key BuildCached files a bake under: a hash of the geometry, settings and build version.
  static uint64_t GeometryKey(std::span<const glm::vec3> vertices, std::span<const int> indices,
                              const NavMeshSettings& settings);

  /// Path from `from` to `to` as corner points on the mesh, first = start snapped onto the mesh.
  /// Both ends snap to the nearest polygon within QueryHalfExtents(); if either finds none,
  /// returns false with no corners. When the target cannot be reached the path ends at the
  /// reachable point nearest to it and `complete` (if given) is set false.
  bool FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners,
                bool* complete = nullptr) const;

  /// Nearest walkable point within `maxDistance` of `point`, over all areas. A point straight
  /// above (or below) the mesh gets the surface point at its own x and z.
  bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit) const;

  /// True when `point` has the mesh within QueryHalfExtents(), i.e. FindPath can start there.
  bool IsOnMesh(const glm::vec3& point) const;

  /// Walks straight along the surface from `from` toward `to`. Returns true when a mesh edge
  /// blocks the way (`hit` = where), false when `to` is reached (`hit` = its surface point).
  /// An off-mesh start counts as blocked where it stands.
  bool Raycast(const glm::vec3& from, const glm::vec3& to, glm::vec3& hit) const;

  /// Half size of the box searched around path ends: default 2 m across, 4 m up and down.
  glm::vec3 QueryHalfExtents() const;
  void SetQueryHalfExtents(const glm::vec3& halfExtents);

  /// True when BuildCached took this mesh from its cache instead of building it.
  bool FromCache() const;
  int TileCount() const;
  int PolygonCount() const;

  struct Impl;

 private:
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
