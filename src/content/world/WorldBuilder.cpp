#include "content/world/WorldBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GameData.h"
#include "content/looks/TownLooks.h"
#include "content/looks/VehicleLooks.h"
#include "content/world/WorldGeometry.h"
#include "gameplay/ScrollMainOffsets.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"

namespace content {

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kWaterDrift = 0.06f;  // ripple repeats a second
constexpr float kGroundTile = 200;    // metres

SceneObject* Drawn(const char* name, SceneObject* parent, const engine::MeshPtr& mesh,
                   const engine::MaterialPtr& material, bool castShadows = true) {
  SceneObject* o = engine::CreateObject(name, parent);
  if (mesh) {
    auto* r = o->AddComponent<engine::MeshRenderer>(mesh, material);
    r->castShadows = castShadows;
  }
  return o;
}

// A parent with one drawn child per tile mesh.
void DrawnTiles(const char* name, SceneObject* parent, const std::vector<engine::MeshPtr>& meshes,
                bool castShadows) {
  SceneObject* group = engine::CreateObject(name, parent);
  for (const engine::MeshPtr& mesh : meshes)
    Drawn(mesh->name.c_str(), group, mesh, looks::PaintMaterial(), castShadows);
}

// Boxes facing along the axes share one object; turned ones get an object each.
void AddBoxColliders(SceneObject* parent, const std::vector<SolidBox>& boxes) {
  SceneObject* straight = engine::CreateObject("Straight", parent);
  int turned = 0;
  for (const SolidBox& box : boxes) {
    const float yaw = std::fmod(std::fabs(box.yaw), 360.0f);
    const bool swap = std::fabs(yaw - 90) < 0.01f || std::fabs(yaw - 270) < 0.01f;
    const bool axial = swap || yaw < 0.01f || std::fabs(yaw - 180) < 0.01f;
    const Vec3 centre = box.base + Vec3(0, box.size.y * 0.5f, 0);
    engine::BoxCollider* collider;
    if (axial) {
      collider = straight->AddComponent<engine::BoxCollider>();
      collider->setCenter(centre);
      collider->setSize(swap ? Vec3(box.size.z, box.size.y, box.size.x) : box.size);
    } else {
      SceneObject* o = engine::CreateObject("Turned" + std::to_string(turned++), parent);
      o->transform().SetPositionAndRotation(centre, engine::EulerDegrees(0, box.yaw, 0));
      collider = o->AddComponent<engine::BoxCollider>();
      collider->setSize(box.size);
    }
  }
}

}  // namespace

SceneObject* BuildTownSet(const GameData& data, SceneObject* parent) {
  const WorldMeshes& m = data.Meshes();
  SceneObject* root = engine::CreateObject("Environment", parent);
  SceneObject* ground = Drawn("Ground", root, m.ground, looks::PaintMaterial(), false);
  // The town's ground is flat: slabs whose top face is y = 0, in tiles no wider than
  // kGroundTile, because the physics' ray and contact tests against one box lose their
  // precision as it grows (on a 4 km slab the wheels stop holding and the truck sinks).
  const float size = data.world.groundHalfSize * 2;
  const int tiles = std::max(1, static_cast<int>(std::ceil(size / kGroundTile)));
  const float tile = size / static_cast<float>(tiles);
  for (int i = 0; i < tiles; ++i)
    for (int j = 0; j < tiles; ++j) {
      auto* slab = ground->AddComponent<engine::BoxCollider>();
      slab->setCenter({-size * 0.5f + tile * (static_cast<float>(i) + 0.5f), -1,
                       -size * 0.5f + tile * (static_cast<float>(j) + 0.5f)});
      slab->setSize({tile, 2, tile});
    }
  // Buildings throw the shadows the streets are read by; the props (trees, lamps, parked cars)
  // are many small shapes that a shadow pass over them would cost more than they show.
  DrawnTiles("Roads", root, m.roads, false);
  DrawnTiles("Buildings", root, m.buildings, true);
  DrawnTiles("Props", root, m.props, false);
  // The harbour's water drifts slowly sideways.
  if (m.water)
    Drawn("Water", root, m.water, looks::WaterMaterial(), false)
        ->AddComponent<ScrollMainOffsets>()
        ->scrollSpeed = kWaterDrift;
  AddBoxColliders(engine::CreateObject("Colliders", root), SolidBoxes(data.world));
  return root;
}

SceneObject* BuildOffRoadSet(const GameData& data, SceneObject* parent) {
  SceneObject* root = engine::CreateObject("OffRoad", parent);
  const WorldMeshes& m = data.Meshes();
  SceneObject* ground = Drawn("Hills", root, m.offRoad, looks::PaintMaterial());
  ground->AddComponent<engine::MeshCollider>()->setMesh(m.offRoadGround);
  AddBoxColliders(engine::CreateObject("Colliders", root), OffRoadSolidBoxes(data.world));
  root->SetActive(false);
  return root;
}

}  // namespace content
