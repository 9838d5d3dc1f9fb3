#pragma once
// The walkable mesh of the world: baked once from the layout's drivable surfaces and kept in a
// bake folder (the game's data folder ships the bake of its own world, so loading a level
// only reads it). A world whose bake is missing is built and its bake stored for next time.
#include <filesystem>
#include <memory>
#include <string>

#include "content/data/WorldLayout.h"
#include "platform/engine/NavMesh.h"

namespace content {

// Folder of the shipped bakes below a data folder.
std::filesystem::path NavBakeFolder(const std::filesystem::path& dataDir);

struct WorldNavLoad {
  std::shared_ptr<engine::NavMesh> mesh;  // null when no walkable surface could be made
  bool fromBake = false;                  // read from the bake folder rather than built
  std::string error;                      // why it failed, or why the bake was not stored
};

WorldNavLoad LoadWorldNavMesh(const WorldLayout& world, const std::filesystem::path& bakeDir);

}  // namespace content
