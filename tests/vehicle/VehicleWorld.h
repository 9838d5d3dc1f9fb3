/*
 * Sets up a scene in which vehicles are driven by an input override instead of a real player.
 * Drive stores the override and then advances the world, and the value stays in force through
 * later steps until it is replaced. It is shared state, tied to no single vehicle, so the fixture
 * resets it before and after each test. Spawn places a root object first and builds the vehicle on
 * it; tests destroy vehicles themselves when they run several cases in one world.
 */
#pragma once
// A headless world with physics for vehicle tests: one fixed step per frame, a flat ground
// and helpers to place vehicles and scenery and to drive through the player's controls.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine_core/WorldFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"

namespace vehicle::testing {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

// Counts the trigger volumes its object enters.
class TriggerCounter : public engine::Component {
 public:
  int enters = 0;

 protected:
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
};

// Positive angles turn +Z towards +X, so 90 faces +X, in agreement with HeadingDegrees.
inline Quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), engine::kUp);
}
// Zero is +Z and 90 is +X, since x is passed as the first argument of atan2. The result wraps at
// 180 degrees.
inline float HeadingDegrees(const SceneObject& o) {
  const Vec3 f = o.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

class VehicleWorld : public engine::testing::WorldFixture {
 protected:
  static constexpr float kStep = 0.02f;

  VehicleWorld() : physics(world.AddSystem<engine::PhysicsWorld>()) {
    VehicleControls::Reset();
    engine::InputState::Current().Clear();
  }
  ~VehicleWorld() override { VehicleControls::Reset(); }

  void Steps(int n) { Frames(n, kStep); }
  // Rounds because the division may land just under a whole number: 0.3 s must give 15 steps, not
  // 14.
  void Run(float seconds) { Steps(static_cast<int>(std::lround(seconds / kStep))); }
  // Holds the given input for a while, as the player would.
  void Drive(const VehicleInput& input, float seconds) {
    VehicleControls::SetOverride(input);
    Run(seconds);
  }

  // A flat static ground mesh `extent` metres square at y = 0, as a level's road mesh is.
  SceneObject* Ground(float extent = 600, int cells = 30) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    // Centres the mesh on the origin: 600 m in 30 cells gives 20 m steps from -300 to 300.
    const float step = extent / cells, start = -extent / 2;
    for (int z = 0; z <= cells; ++z)
      for (int x = 0; x <= cells; ++x)
        mesh->vertices.push_back({start + x * step, 0, start + z * step});
    // Must match the order in which the vertices were pushed, with cells + 1 per row.
    auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
    // Two triangles per cell, both wound so that their normals point up.
    for (int z = 0; z < cells; ++z)
      for (int x = 0; x < cells; ++x)
        mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z),
                                                   at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    SceneObject* o = engine::CreateObject("Ground");
    o->AddComponent<engine::MeshCollider>()->setMesh(mesh);
    return o;
  }
  SceneObject* StaticBox(const std::string& name, Vec3 center, Vec3 size,
                         Quat rotation = {1, 0, 0, 0}) {
    SceneObject* o = engine::CreateObject(name);
    o->transform().SetPositionAndRotation(center, rotation);
    o->AddComponent<engine::BoxCollider>()->setSize(size);
    return o;
  }
  SceneObject* Trigger(const std::string& name, Vec3 center, Vec3 size) {
    SceneObject* o = StaticBox(name, center, size);
    o->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    return o;
  }
  VehicleDrive* Spawn(const VehicleTuning& tuning, Vec3 position = {0, 0, 0}, float yaw = 0,
                      bool driven = true) {
    SceneObject* root = engine::CreateObject(tuning.name);
    root->transform().SetPositionAndRotation(position, Yaw(yaw));
    VehicleDrive* v = BuildVehicle(root, tuning);
    if (driven) {
      v->StartEngine();
      v->SetCanControl(true);
    }
    return v;
  }
  static engine::Rigidbody* Body(VehicleDrive* v) {
    return v->gameObject()->GetComponent<engine::Rigidbody>();
  }
  static Vec3 Pos(VehicleDrive* v) { return v->transform().position(); }
  // The cosine of the lean: 1 is upright, 0 on its side, negative upside down.
  static float Up(VehicleDrive* v) { return v->transform().up().y; }

  engine::PhysicsWorld& physics;
};

}  // namespace vehicle::testing
