#pragma once
// What a raycast vehicle needs of the physics world beyond Physics.h, and nothing more: the
// Bullet world to cast wheel rays in and to step the vehicle inside each physics step, the
// Bullet body behind a Rigidbody, and the broadphase groups of the engine's collision objects.
// It hands out Bullet types, so it is for the vehicle layer; game code keeps to Physics.h.
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Physics.h"

namespace engine {

// Broadphase filter group of each kind of collision object the engine owns. A ray that
// carries kGroupDynamic (Bullet's default) with a mask of the groups it wants sees only those.
enum CollisionGroup : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupTrigger = 16,
};

class PhysicsExtension {
 public:
  // The physics of the current engine world, or null.
  static PhysicsExtension* Find();
  // The Bullet body of a rigid body that has joined the physics world at least once (it lives
  // until the component is destroyed), or null.
  static btRigidBody* BodyOf(Rigidbody& rigidbody);

  virtual btDiscreteDynamicsWorld& dynamicsWorld() = 0;
  // Actions run inside each step, after gravity and forces are applied.
  virtual void AddAction(btActionInterface* action) = 0;
  virtual void RemoveAction(btActionInterface* action) = 0;

 protected:
  ~PhysicsExtension() = default;
};

}  // namespace engine
