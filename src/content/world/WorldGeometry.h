#pragma once
// Geometry derived from the world's layout that does not depend on looks: the footprints of
// the solid things (their boxes), the triangles the walkable mesh is baked from, and the
// settings of that bake.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "content/data/WorldLayout.h"
#include "platform/engine/NavMesh.h"

namespace content {

// A solid box standing on the ground: centre of its footprint (at its bottom), size (x across,
// y up, z along) and yaw.
struct SolidBox {
  engine::Vec3 base{0};
  engine::Vec3 size{1};
  float yaw = 0;
};

// Dimensions of the street furniture kinds.
engine::Vec3 ObstacleSize(const std::string& kind);
// The boxes of the town's buildings, obstacles, tree trunks and lamp posts.
std::vector<SolidBox> SolidBoxes(const WorldLayout& world);
// Those of the off-road set (trees, rocks), standing on its rolling ground.
std::vector<SolidBox> OffRoadSolidBoxes(const WorldLayout& world);

// Ground offset of local (x, z) in a frame turned by `yaw` degrees.
engine::Vec2 Rotate(engine::Vec2 local, float yawDegrees);
// Yaw (degrees) of a ground direction.
float YawOf(engine::Vec2 direction);

struct NavInput {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
};

// The drivable surfaces (roads, junctions, paved areas, the off-road track over its ground)
// and the solid boxes that cut into them.
NavInput BuildNavInput(const WorldLayout& world);
// Walkable-mesh settings for the trucks and cars.
engine::NavMeshSettings WorldNavSettings();

// The off-road patch's ground as a grid of square cells.
struct TerrainGrid {
  engine::Vec2 origin{0};
  engine::Vec2 size{0};
  int cellsX = 0, cellsZ = 0;
};
TerrainGrid OffRoadGrid(const WorldLayout& world, float cell);
// Ground distance from p to the off-road track's centre line.
float DistanceToTrack(const WorldLayout& world, engine::Vec2 p);
// On the track (within trackReach of its centre line) or in one of its clearings.
bool OnOffRoadWay(const WorldLayout& world, engine::Vec2 p, float trackReach);

}  // namespace content
