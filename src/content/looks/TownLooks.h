#pragma once
// Low-poly looks of the world, made from its layout: grass ground, roads with lane markings,
// junctions, paved areas with painted bays, buildings with window rows and roofs, parked cars,
// containers, barriers, trees and street lamps, the harbour water, and the off-road set's
// rolling ground with its dirt trail, trees and rocks. Each category is merged into a few meshes
// painted through vertex colours: one per tile of the town (kTileSize metres a side), so that
// what is out of view or beyond the fog is not drawn.
#include <vector>

#include "content/data/WorldLayout.h"
#include "platform/engine/Render.h"

namespace looks {

inline constexpr float kTileSize = 80;

engine::MeshPtr GroundMesh(const content::WorldLayout& world);
std::vector<engine::MeshPtr> RoadMeshes(const content::WorldLayout& world);
std::vector<engine::MeshPtr> BuildingMeshes(const content::WorldLayout& world);
std::vector<engine::MeshPtr> PropMeshes(const content::WorldLayout& world);
// The town's trees as drawn: the height of tree `index` of the layout, and its canopy (the
// cones' span: bottom and top above the ground, widest radius).
float TreeHeight(int index);
struct Canopy {
  float bottom, top, radius;
};
Canopy TreeCanopy(float height);
// The height of tree `index` of the off-road set's layout.
float OffRoadTreeHeight(int index);
engine::MeshPtr WaterMesh(const content::WorldLayout& world);  // null without water
engine::MeshPtr OffRoadMesh(const content::WorldLayout& world);
const engine::MaterialPtr& WaterMaterial();

// A coin standing on its edge, about 1 m across.
engine::MeshPtr CoinMesh();
// A route arrow lying flat, pointing along +z.
engine::MeshPtr RouteArrowMesh();
const engine::MaterialPtr& GlowMaterial();

}  // namespace looks
