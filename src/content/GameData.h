#pragma once
// The game's data as the gameplay scenes use it: the world layout and the twenty levels read
// from the data folder, the world's walkable mesh (from its bake), and the meshes and
// collision geometry made from the layout. Loading it reads and checks files, so the scenes
// take it from one copy per process (ShippedGameData), made on first use; the meshes are made
// when the first level is built (menus show none).
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/data/LevelTable.h"
#include "content/data/WorldLayout.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"

namespace content {

struct WorldMeshes {
  engine::MeshPtr ground, water, offRoad;
  std::vector<engine::MeshPtr> roads, buildings, props;  // one per tile
  std::shared_ptr<const engine::CollisionMesh> offRoadGround;
};

struct GameData {
  std::filesystem::path dataDir;
  WorldLayout world;
  std::vector<LevelSpec> levels;  // kLevelCount, level n at index n - 1
  std::shared_ptr<engine::NavMesh> navMesh;
  bool navFromBake = false;

  // The level to play for a stored level number (clamped to 1..kLevelCount).
  const LevelSpec& Level(int number) const;
  // The world's meshes, made from the layout on the first call (from any thread).
  const WorldMeshes& Meshes() const;

 private:
  struct MeshSlot {
    std::once_flag made;
    WorldMeshes meshes;
  };
  // A copy of the data (a test's changed world) makes meshes of its own.
  struct LazyMeshes {
    std::unique_ptr<MeshSlot> slot = std::make_unique<MeshSlot>();
    LazyMeshes() = default;
    LazyMeshes(const LazyMeshes&) : LazyMeshes() {}
    LazyMeshes& operator=(const LazyMeshes&) {
      slot = std::make_unique<MeshSlot>();
      return *this;
    }
  };
  mutable LazyMeshes meshes_;
};

struct GameDataLoad {
  std::shared_ptr<const GameData> data;  // null on failure
  std::string error;                     // the failure, or a note (a bake that was not stored)
};

// Reads "world.json" and "levels.json" from dataDir and takes the walkable mesh from its bake
// folder (building and storing it when missing). Never throws.
GameDataLoad LoadGameData(const std::filesystem::path& dataDir);

// The data folder the game ships with (the repository's data/ in development builds).
std::filesystem::path ShippedDataDir();
// LoadGameData(ShippedDataDir()), done once per process.
const GameDataLoad& ShippedGameData();

}  // namespace content
