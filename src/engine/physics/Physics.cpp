/*
 * Forwards static calls to the current world's physics system, falling back to a miss or a default
 * when there is none.
 */
#include "platform/engine/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      TriggerHits triggers) {
  PhysicsWorld* physics = PhysicsWorld::Find();
  return physics && physics->Raycast(origin, direction, maxDistance, hit, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      TriggerHits triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, triggers);
}

// The fallback equals the gravity a new PhysicsWorld starts with.
Vec3 Physics::gravity() {
  PhysicsWorld* physics = PhysicsWorld::Find();
  return physics ? physics->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::setGravity(const Vec3& gravity) {
  // Without a physics world the value is dropped, not kept for a later one.
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->setGravity(gravity);
}

}  // namespace engine
