#pragma once
// The twenty levels as described by data/levels.json: for each level its title, opening line,
// bonus, the poses of the truck spawn, both truck parking places, the car spawn and the car's
// parking place, the sizes of the truck and car bays, and the coin places. Poses are given as
// {"at": [x, z], "yaw": degrees}; the height is the world's surface there.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace content {

struct WorldLayout;

inline constexpr int kLevelCount = 20;

struct Pose {
  engine::Vec3 position{0};
  float yaw = 0;  // degrees, 0 facing +z
  engine::Quat rotation() const;
  engine::Vec3 forward() const;
};

struct LevelSpec {
  int number = 1;  // 1-based
  std::string title;
  std::string opening;  // the line typed when the level starts
  int bonus = 0;        // level reward in coins
  Pose truckSpawn;
  Pose truckFirstParking;        // unused in level 2 (then the truck spawn)
  Pose truckSecondParking;       // unused in level 1
  Pose carSpawn;                 // unused in level 1
  Pose carParking;               // unused in level 1
  engine::Vec2 truckBay{6, 14};  // marker size, across and along
  engine::Vec2 carBay{3.6f, 6.5f};
  std::vector<Pose> coins;
  // Levels that drive the off-road trail: where their way leaves the road for the trail and
  // where it rejoins the road, each facing the way it is driven through.
  std::optional<Pose> trailLeave;
  std::optional<Pose> trailRejoin;
};

struct LevelLoad {
  std::vector<LevelSpec> levels;  // exactly kLevelCount on success
  std::string error;              // set on failure
  bool ok() const { return error.empty(); }
};

// Reads and checks the level file against the world (every pose must lie on the world's
// ground). Never throws: a missing or malformed file gives an error naming the file and the
// path of the bad field.
LevelLoad LoadLevelTable(const std::filesystem::path& file, const WorldLayout& world);
LevelLoad ParseLevelTable(const std::string& text, const std::string& source,
                          const WorldLayout& world);

}  // namespace content
