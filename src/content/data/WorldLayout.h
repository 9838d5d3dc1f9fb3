#pragma once
// The one world that every level is played in, as described by data/world.json: the town's
// roads and junctions, paved areas (the car park, the depot yard, driveways), painted bays,
// buildings, solid street furniture (parked cars, containers, barriers), trees and lamps, the
// harbour water, and the off-road set (a dirt track over rolling ground south of the town).
// Ground coordinates are [x, z] in metres; yaw is in degrees about the up axis, 0 facing +z and
// 90 facing +x.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace content {

struct RoadSpec {
  std::string name;
  std::vector<engine::Vec2> points;
  float width = 10;
  int lanes = 2;
};

struct AreaSpec {
  std::string name;
  std::string kind;  // "lot" (asphalt), "yard" (concrete), "driveway" (asphalt), "junction"
  engine::Vec2 center{0};
  engine::Vec2 size{10};  // x across, z along at yaw 0
  float yaw = 0;
};

// A painted parking bay outline (looks only).
struct BaySpec {
  engine::Vec2 center{0};
  engine::Vec2 size{3, 5.5f};
  float yaw = 0;
};

struct BuildingSpec {
  engine::Vec2 center{0};
  engine::Vec3 size{10};  // width (x), height, depth (z) at yaw 0
  float yaw = 0;
  int style = 0;
};

// Solid street furniture: "car" (a parked car), "container", "barrier", "crate".
struct ObstacleSpec {
  std::string kind;
  engine::Vec2 center{0};
  float yaw = 0;
  int variant = 0;  // colour or model choice
};

struct PlacedSpec {
  engine::Vec2 center{0};
  float yaw = 0;
};

struct HillSpec {
  engine::Vec2 center{0};
  float radius = 10;
  float height = 1;
};

struct RockSpec {
  engine::Vec2 center{0};
  float size = 1;
};

struct OffRoadSpec {
  AreaSpec area;  // the rolling ground patch
  std::vector<engine::Vec2> track;
  float trackWidth = 9;
  std::vector<AreaSpec> clearings;  // open dirt places beside the track (axis-aligned)
  std::vector<HillSpec> hills;
  std::vector<engine::Vec2> trees;
  std::vector<RockSpec> rocks;
};

struct WorldLayout {
  float groundHalfSize = 320;
  std::vector<RoadSpec> roads;
  std::vector<AreaSpec> areas;
  std::vector<BaySpec> bays;
  std::vector<BuildingSpec> buildings;
  std::vector<ObstacleSpec> obstacles;
  std::vector<engine::Vec2> trees;
  std::vector<PlacedSpec> lamps;
  std::optional<AreaSpec> water;
  OffRoadSpec offRoad;

  // Height of the drivable surface at a ground point: 0 in the town, the rolling ground of
  // the off-road patch inside it.
  float SurfaceHeight(float x, float z) const;
  // Height of the off-road patch's ground alone (0 outside it; the patch is axis-aligned).
  float OffRoadHeight(float x, float z) const;
};

struct WorldLoad {
  std::optional<WorldLayout> layout;
  std::string error;  // set when layout is empty
};

// Reads and checks a world file. Never throws: a missing or malformed file gives an error
// naming the file and the path of the bad field.
WorldLoad LoadWorldLayout(const std::filesystem::path& file);
// The same for JSON text already in memory (`source` names it in errors).
WorldLoad ParseWorldLayout(const std::string& text, const std::string& source);

}  // namespace content
