#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/NavTileData.h"
#include "platform/engine/NavMesh.h"

struct rcConfig;

namespace engine::nav {

/// Runs the Recast pipeline (voxelise, filter, erode by the agent radius, partition, contour,
/// polygonise, height detail) over a triangle list and packs the result as Detour tiles.
class NavMeshBuilder {
 public:
  NavMeshBuilder(std::span<const glm::vec3> vertices, std::span<const int> indices,
                 const NavMeshSettings& settings);

  /// The tiles, or nothing with `error` set.
  std::optional<NavMeshData> Build(std::string& error);

 private:
  bool CheckInput(std::string& error);
  void ClassifyTriangles();
  void BucketTriangles();
  bool BuildTile(int tx, int ty, const rcConfig& base, NavTileData& out, int& polyCount,
                 std::string& error) const;

  std::span<const glm::vec3> vertices_;
  std::span<const int> indices_;
  NavMeshSettings settings_;
  glm::vec3 bmin_{0.0f}, bmax_{0.0f};
  int gridW_ = 0, gridH_ = 0;  // cells over the whole geometry
  int tileCells_ = 0;          // 0 = one tile without border
  int tilesX_ = 1, tilesY_ = 1;
  std::vector<unsigned char> areas_;             // per triangle
  std::vector<std::vector<int>> tileTriangles_;  // per tile: triangle numbers touching it
};

}  // namespace engine::nav
