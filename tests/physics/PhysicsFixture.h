/*
 * Gives physics tests a world with a PhysicsWorld system in it, helpers that fill it with boxes,
 * volumes, bodies and ground, and one list of trigger entries. Volumes and bodies both start as a
 * plain box and then gain a trigger flag or a rigidbody, plus an EnterLog that writes to the
 * shared list. Time passes in the simulation when a test calls Steps.
 */
#pragma once
// A headless world with physics, advanced one fixed step per frame, and small scene helpers.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine_core/WorldFixture.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

namespace engine::testing {

// Records every trigger entry its object hears of: "receiver<-other".
class EnterLog : public Component {
 public:
  explicit EnterLog(std::vector<std::string>& log) : log_(log) {}
  std::function<void(Collider&)> onEnter;

 protected:
  void OnTriggerEnter(Collider& other) override {
    log_.push_back(gameObject()->name() + "<-" + other.gameObject()->name());
    // Runs after the line is written, so the entry stays recorded even if the handler disables or
    // destroys the other object.
    if (onEnter) onEnter(other);
  }

 private:
  // Shared between receivers, so the list shows the order of deliveries across objects.
  std::vector<std::string>& log_;
};

// A flat square of `cells` x `cells` quads at height 0, `extent` metres across.
inline std::shared_ptr<CollisionMesh> GridMesh(int cells, float extent) {
  auto mesh = std::make_shared<CollisionMesh>();
  // Centred on the origin: 20 cells over 100 m gives 5 m steps starting at -50.
  float step = extent / cells, start = -extent / 2;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      mesh->vertices.push_back({start + x * step, 0, start + z * step});
  // Vertices lie row by row, with one more per row than there are cells; for 20 cells, at(1, 2) is
  // 2 * 21 + 1 = 43.
  auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
  // Each cell becomes two triangles, wound so that their normals point up.
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x)
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                                 at(x, z + 1), at(x + 1, z + 1)});
  return mesh;
}
class PhysicsFixture : public WorldFixture {
 protected:
  PhysicsFixture() : physics(world.AddSystem<PhysicsWorld>()) {}

  void Steps(int n) { Frames(n, 0.02); }

  SceneObject* Box(const std::string& name, Vec3 position, Vec3 size,
                   SceneObject* parent = nullptr) {
    SceneObject* o = CreateObject(name, parent);
    o->transform().setPosition(position);
    o->AddComponent<BoxCollider>()->setSize(size);
    return o;
  }
  SceneObject* Volume(const std::string& name, Vec3 position, Vec3 size) {
    SceneObject* o = Box(name, position, size);
    o->GetComponent<BoxCollider>()->setIsTrigger(true);
    o->AddComponent<EnterLog>(log);
    return o;
  }
  // A box-shaped body on its own object, logging its entries.
  SceneObject* Body(const std::string& name, Vec3 position, Vec3 size, bool kinematic = false) {
    SceneObject* o = Box(name, position, size);
    auto* body = o->AddComponent<Rigidbody>();
    body->setIsKinematic(kinematic);
    o->AddComponent<EnterLog>(log);
    return o;
  }
  SceneObject* Ground(int cells = 20, float extent = 100) {
    SceneObject* o = CreateObject("Ground");
    o->AddComponent<MeshCollider>()->setMesh(GridMesh(cells, extent));
    return o;
  }
  btTransform BodyPose(SceneObject* o) {
    // Returned by value, so a pose taken earlier does not change with later steps.
    return detail::BulletBody(*o->GetComponent<Rigidbody>())->getWorldTransform();
  }

  // Bound in the constructor to the system in the base class's world, which already exists by
  // then.
  PhysicsWorld& physics;
  std::vector<std::string> log;
};

}  // namespace engine::testing
