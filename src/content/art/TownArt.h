#pragma once
// The low-poly looks of the town: buildings with window rows and flat or gabled roofs, trees,
// street lamps, grass ground, the glowing parking marker, the coin and the guidance arrow.
// Builders add parts to a MeshBuilder, so a whole block can be merged into one mesh.
#include "platform/engine/MeshBuilder.h"
#include "platform/engine/Render.h"

namespace art {

struct BuildingStyle {
  engine::Vec4 wall{0.85f, 0.8f, 0.7f, 1};
  engine::Vec4 roof{0.55f, 0.3f, 0.25f, 1};
  engine::Vec4 window{0.2f, 0.3f, 0.4f, 1};
  int floors = 3;
  bool gable = false;
};

// A building standing on `base` (centre of its footprint), size x width, y height, z depth.
void AddBuilding(engine::MeshBuilder& b, engine::Vec3 base, engine::Vec3 size,
                 const BuildingStyle& style);
void AddTree(engine::MeshBuilder& b, engine::Vec3 base, float height);
void AddLamp(engine::MeshBuilder& b, engine::Vec3 base, float facingX);
// A few distinct house colour schemes, by index (wraps around).
BuildingStyle HouseStyle(int index);

// The parking marker: a painted frame on the ground (lit, shared) and a translucent glowing
// box above it (drawn with glow).
engine::MeshPtr MarkerFrameMesh(engine::Vec2 size);
engine::MeshPtr MarkerGlowMesh(engine::Vec2 size, float height);
const engine::MaterialPtr& MarkerGlowMaterial();
// A coin standing on its edge, about 1 m across, turning about y looks best.
engine::MeshPtr CoinMesh();
// The guidance arrow, flat, pointing along +z.
engine::MeshPtr GuideArrowMesh();
// Shared lit material whose colour is white: vertex colours paint the parts.
const engine::MaterialPtr& PaintedMaterial();

// Grass and gentle hills; height 0 within `flatRadius` of the centre lines x = 0 and z = 0
// (where the roads run) so the roads lie on the ground.
float GroundHeight(float x, float z, float flatRadius);
engine::Vec4 GroundColor(engine::Vec3 position, engine::Vec3 normal);

}  // namespace art
