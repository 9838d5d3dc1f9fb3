/*
 * Turns a wheel's suspension ray into a closest-hit query on the collision world. Unwanted objects
 * are refused in the filter, before their shapes are tested, so they cannot hide the ground behind
 * them.
 */
#include "vehicle/VehicleRaycaster.h"

#include "platform/engine/PhysicsExtension.h"

namespace vehicle {

namespace {

struct WheelRay final : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btRigidBody& chassis)
      : ClosestRayResultCallback(from, to), chassis(chassis) {
    m_collisionFilterGroup = engine::kGroupDynamic;
    m_collisionFilterMask = engine::kGroupStatic | engine::kGroupDynamic | engine::kGroupKinematic;
  }
  // The base class applies the group and mask first; the object's own checks run only on what
  // passes.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &chassis && object->hasContactResponse() &&
           chassis.checkCollideWithOverride(object);
  }
  const btRigidBody& chassis;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  WheelRay ray(from, to, chassis_);
  world_.rayTest(from, to, ray);
  // A miss leaves the result untouched; null tells the raycast vehicle that the wheel is in the
  // air.
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace vehicle
