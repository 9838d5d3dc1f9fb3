#include "content/GameData.h"

#include <algorithm>

#include "content/level/LevelPlacement.h"
#include "content/looks/TownLooks.h"
#include "content/world/WorldGeometry.h"
#include "content/world/WorldNavMesh.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"

namespace content {

namespace {

std::shared_ptr<const engine::CollisionMesh> OffRoadGround(const WorldLayout& world) {
  auto mesh = std::make_shared<engine::CollisionMesh>();
  const float cell = 2;
  const TerrainGrid g = OffRoadGrid(world, cell);
  for (int iz = 0; iz <= g.cellsZ; ++iz)
    for (int ix = 0; ix <= g.cellsX; ++ix) {
      const float x = g.origin.x + static_cast<float>(ix) * cell;
      const float z = g.origin.y + static_cast<float>(iz) * cell;
      mesh->vertices.push_back({x, world.OffRoadHeight(x, z), z});
    }
  const auto at = [&](int ix, int iz) { return static_cast<uint32_t>(iz * (g.cellsX + 1) + ix); };
  for (int iz = 0; iz < g.cellsZ; ++iz)
    for (int ix = 0; ix < g.cellsX; ++ix)
      mesh->indices.insert(mesh->indices.end(), {at(ix, iz), at(ix, iz + 1), at(ix + 1, iz + 1),
                                                 at(ix, iz), at(ix + 1, iz + 1), at(ix + 1, iz)});
  return mesh;
}

// Reads and builds everything; may throw what the libraries throw.
GameDataLoad LoadChecked(const std::filesystem::path& dataDir);

}  // namespace

const LevelSpec& GameData::Level(int number) const {
  const int n = std::clamp(number, 1, static_cast<int>(levels.size()));
  return levels[static_cast<size_t>(n - 1)];
}

const WorldMeshes& GameData::Meshes() const {
  MeshSlot& slot = *meshes_.slot;
  std::call_once(slot.made, [&] {
    WorldMeshes& m = slot.meshes;
    m.ground = looks::GroundMesh(world);
    m.roads = looks::RoadMeshes(world);
    m.buildings = looks::BuildingMeshes(world);
    m.props = looks::PropMeshes(world);
    m.water = looks::WaterMesh(world);
    m.offRoad = looks::OffRoadMesh(world);
    m.offRoadGround = OffRoadGround(world);
  });
  return slot.meshes;
}

GameDataLoad LoadGameData(const std::filesystem::path& dataDir) {
  try {
    return LoadChecked(dataDir);
  } catch (const std::exception& e) {
    // The readers report every problem they know; this is for the ones they do not.
    GameDataLoad result;
    result.error = dataDir.string() + ": the game data cannot be used (" + e.what() + ")";
    return result;
  }
}

namespace {

GameDataLoad LoadChecked(const std::filesystem::path& dataDir) {
  GameDataLoad result;
  WorldLoad world = LoadWorldLayout(dataDir / "world.json");
  if (!world.layout) {
    result.error = world.error;
    return result;
  }
  LevelLoad levels = LoadLevelTable(dataDir / "levels.json", *world.layout);
  if (!levels.ok()) {
    result.error = levels.error;
    return result;
  }
  auto data = std::make_shared<GameData>();
  data->dataDir = dataDir;
  data->world = std::move(*world.layout);
  data->levels = std::move(levels.levels);
  WorldNavLoad nav = LoadWorldNavMesh(data->world, NavBakeFolder(dataDir));
  if (!nav.mesh) {
    result.error = "the world's walkable mesh cannot be made: " + nav.error;
    return result;
  }
  result.error = nav.error;  // a bake not stored is only a note: the mesh is good
  if (!nav.fromBake)
    engine::Log::Info("The world's walkable mesh was baked anew" +
                      (nav.error.empty() ? " and stored in " + NavBakeFolder(dataDir).string()
                                         : ": " + nav.error));
  // A level the loader reads but no one can finish is refused like any other bad field.
  if (std::string misplaced =
          CheckLevelPlacements(data->levels, *nav.mesh, (dataDir / "levels.json").string());
      !misplaced.empty()) {
    result.error = std::move(misplaced);
    return result;
  }
  data->navMesh = std::move(nav.mesh);
  data->navFromBake = nav.fromBake;

  result.data = std::move(data);
  return result;
}

}  // namespace

std::filesystem::path ShippedDataDir() {
  return engine::DataFolder::GameData();
}

const GameDataLoad& ShippedGameData() {
  // Read once and kept for the process: every level is a new load of the same scene.
  static const GameDataLoad load = LoadGameData(ShippedDataDir());
  return load;
}

}  // namespace content
