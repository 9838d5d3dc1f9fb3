#pragma once
// Wheel rays of one vehicle: the nearest solid surface, skipping the vehicle's own chassis,
// bodies it does not collide with (a car riding on it) and trigger volumes. Bullet's default
// caster stops at the first object of any kind and only reports rigid bodies, so a wheel over
// a trigger volume or on a static road would find no ground.
#include <btBulletDynamicsCommon.h>

namespace vehicle {

class VehicleRaycaster final : public btVehicleRaycaster {
 public:
  VehicleRaycaster(btCollisionWorld& world, const btRigidBody& chassis)
      : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  const btRigidBody& chassis_;
};

}  // namespace vehicle
