#pragma once
// Floors for the physics benchmarks: plain Bullet worlds with no engine around them.
//   BareBulletWorld copies an engine physics world object for object (the same shapes, poses,
//   collision flags, filter groups, masses and velocities), puts raycast vehicles built from
//   the engine vehicles' tunings on the copied chassis and carries the kinematic bodies that
//   ride on a vehicle (the truck's ramp, a loaded car) along with it after every step, so that
//   stepping it is what Bullet alone spends on the same level.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "Figures.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleDrive.h"

namespace bench {

// Wheel rays as a bare Bullet program casts them: the nearest solid surface that is not the
// vehicle's own chassis (Bullet's own caster reports rigid bodies only, and static scenery is
// not made of those).
class BareWheelRays final : public btVehicleRaycaster {
 public:
  BareWheelRays(btCollisionWorld& world, const btRigidBody& chassis)
      : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Ray final : btCollisionWorld::ClosestRayResultCallback {
      Ray(const btVector3& a, const btVector3& b, const btRigidBody& c)
          : ClosestRayResultCallback(a, b), chassis(c) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return ClosestRayResultCallback::needsCollision(proxy) && o != &chassis &&
               o->hasContactResponse() && chassis.checkCollideWithOverride(o);
      }
      const btRigidBody& chassis;
    } ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
  const btRigidBody& chassis_;
};

// One raycast vehicle of the copy, stepped inside each step like the engine's, with a steady
// throttle (or held by its brakes when the engine's vehicle was not being driven).
class BareVehicle final : public btActionInterface {
 public:
  BareVehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis,
              const vehicle::VehicleTuning& tuning, bool driving)
      : rays_(world, chassis), chassis_(chassis) {
    btRaycastVehicle::btVehicleTuning wheel;
    wheel.m_suspensionStiffness = tuning.suspensionStiffness;
    wheel.m_suspensionCompression = tuning.dampingCompression;
    wheel.m_suspensionDamping = tuning.dampingRelaxation;
    wheel.m_maxSuspensionTravelCm = tuning.maxSuspensionTravel * 100;
    wheel.m_frictionSlip = tuning.frictionSlip;
    wheel.m_maxSuspensionForce = tuning.maxSuspensionForce;
    vehicle_ = std::make_unique<btRaycastVehicle>(wheel, &chassis, &rays_);
    vehicle_->setCoordinateSystem(0, 1, 2);
    const float n = static_cast<float>(std::max<size_t>(1, tuning.wheels.size()));
    const float sag =
        std::min(9.81f / (n * std::max(1.0f, tuning.suspensionStiffness)),
                 0.9f * std::min(tuning.suspensionRestLength, tuning.maxSuspensionTravel));
    int driven = 0;
    for (const auto& w : tuning.wheels) driven += w.driven ? 1 : 0;
    for (const auto& w : tuning.wheels) {
      const engine::Vec3 at =
          w.center + engine::Vec3(0, tuning.suspensionRestLength - sag, 0) - tuning.centerOfMass;
      btWheelInfo& info =
          vehicle_->addWheel(btVector3(at.x, at.y, at.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                             tuning.suspensionRestLength, w.radius, wheel, w.steered);
      info.m_rollInfluence = tuning.rollInfluence;
      info.m_raycastInfo.m_suspensionLength = tuning.suspensionRestLength - sag;
    }
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
      if (driving && tuning.wheels[i].driven)
        vehicle_->applyEngineForce(0.4f * tuning.maxEngineForce / std::max(1, driven), i);
      if (!driving) vehicle_->setBrake(tuning.maxBrakeForce * 0.02f / n, i);
    }
  }
  void updateAction(btCollisionWorld*, btScalar dt) override {
    if (chassis_.isActive()) vehicle_->updateVehicle(dt);
  }
  void debugDraw(btIDebugDraw*) override {}

 private:
  BareWheelRays rays_;
  btRigidBody& chassis_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

// A plain Bullet world with the same contents as an engine physics world at the moment of the
// copy. The shapes are shared with the engine's world, which must outlive the copy.
class BareBulletWorld {
 public:
  explicit BareBulletWorld(engine::PhysicsWorld& physics)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    btDiscreteDynamicsWorld& source = physics.dynamicsWorld();
    world_.setGravity(source.getGravity());
    world_.setForceUpdateAllAabbs(false);
    auto& copies = copies_;
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      const btCollisionObject* from = objects[i];
      const btBroadphaseProxy* proxy = from->getBroadphaseHandle();
      const int group = proxy ? proxy->m_collisionFilterGroup : 1;
      const int mask = proxy ? proxy->m_collisionFilterMask : -1;
      if (const btRigidBody* body = btRigidBody::upcast(from)) {
        copies[from] = CopyBody(*body, group, mask);
      } else {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(from->getCollisionShape()));
        copy->setWorldTransform(from->getWorldTransform());
        copy->setCollisionFlags(from->getCollisionFlags());
        copy->setFriction(from->getFriction());
        copy->setRestitution(from->getRestitution());
        world_.addCollisionObject(copy.get(), group, mask);
        copy->forceActivationState(from->getActivationState());
        copies[from] = copy.get();
        objects_.push_back(std::move(copy));
      }
    }
    // Bodies that skip each other (a car riding on the truck).
    for (auto& [a, copyA] : copies)
      for (auto& [b, copyB] : copies)
        if (a != b && btRigidBody::upcast(a) && btRigidBody::upcast(b) &&
            !a->checkCollideWithOverride(b))
          copyA->setIgnoreCollisionCheck(copyB, true);
    for (vehicle::VehicleDrive* drive : engine::FindObjectsOfType<vehicle::VehicleDrive>()) {
      auto* rigidbody = drive->gameObject()->GetComponent<engine::Rigidbody>();
      btRigidBody* source = rigidbody ? engine::PhysicsWorld::BodyOf(*rigidbody) : nullptr;
      if (!source || !source->isInWorld() || source->isKinematicObject()) continue;
      auto* chassis = btRigidBody::upcast(copies[source]);
      const bool driving = drive->appliedInput().throttle > 0 || drive->appliedInput().brake > 0;
      vehicles_.push_back(
          std::make_unique<BareVehicle>(world_, *chassis, drive->tuning(), driving));
      world_.addAction(vehicles_.back().get());
    }
    // Kinematic bodies whose objects hang below a moving body's object ride on it.
    for (engine::Rigidbody* rigidbody : engine::FindObjectsOfType<engine::Rigidbody>()) {
      btRigidBody* source = engine::PhysicsWorld::BodyOf(*rigidbody);
      if (!source || !source->isInWorld() || !source->isKinematicObject()) continue;
      for (engine::SceneObject* up = rigidbody->gameObject()->parent(); up; up = up->parent()) {
        auto* carrier = up->GetComponent<engine::Rigidbody>();
        btRigidBody* carrierSource = carrier ? engine::PhysicsWorld::BodyOf(*carrier) : nullptr;
        if (!carrierSource || !carrierSource->isInWorld()) continue;
        if (carrierSource->isKinematicObject()) break;  // rides on something that does not move
        riders_.push_back(
            {CopyOf(source), CopyOf(carrierSource),
             carrierSource->getWorldTransform().inverse() * source->getWorldTransform()});
        break;
      }
    }
  }
  ~BareBulletWorld() {
    for (auto& v : vehicles_) world_.removeAction(v.get());
    for (auto& o : objects_) {
      if (auto* body = btRigidBody::upcast(o.get())) {
        world_.removeRigidBody(body);
      } else {
        world_.removeCollisionObject(o.get());
      }
    }
  }
  BareBulletWorld(const BareBulletWorld&) = delete;
  BareBulletWorld& operator=(const BareBulletWorld&) = delete;

  // One step, then the riders catch up with their carriers (as a game must move them).
  void Step(float dt) {
    world_.stepSimulation(dt, 0, dt);
    for (const Rider& r : riders_) {
      r.body->setWorldTransform(r.carrier->getWorldTransform() * r.offset);
      world_.updateSingleAabb(r.body);
    }
  }
  size_t riderCount() const { return riders_.size(); }
  // The copy of one of the engine world's bodies.
  btRigidBody* CopyOf(const btRigidBody* source) const {
    auto it = copies_.find(source);
    return it == copies_.end() ? nullptr : btRigidBody::upcast(it->second);
  }
  btDiscreteDynamicsWorld& world() { return world_; }

 private:
  btCollisionObject* CopyBody(const btRigidBody& from, int group, int mask) {
    const btVector3 inverse = from.getInvInertiaDiagLocal();
    auto invert = [](btScalar v) { return v > 0 ? 1 / v : 0; };
    const btScalar mass = from.getInvMass() > 0 ? 1 / from.getInvMass() : 0;
    btRigidBody::btRigidBodyConstructionInfo info(
        mass, nullptr, const_cast<btCollisionShape*>(from.getCollisionShape()),
        btVector3(invert(inverse.x()), invert(inverse.y()), invert(inverse.z())));
    auto body = std::make_unique<btRigidBody>(info);
    body->setCollisionFlags(from.getCollisionFlags());
    body->setWorldTransform(from.getWorldTransform());
    body->setInterpolationWorldTransform(from.getWorldTransform());
    body->setLinearVelocity(from.getLinearVelocity());
    body->setAngularVelocity(from.getAngularVelocity());
    body->setDamping(from.getLinearDamping(), from.getAngularDamping());
    body->setFriction(from.getFriction());
    body->setRestitution(from.getRestitution());
    body->setCcdMotionThreshold(from.getCcdMotionThreshold());
    body->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
    body->setFlags(from.getFlags());
    world_.addRigidBody(body.get(), group, mask);
    body->setGravity(from.getGravity());
    body->forceActivationState(from.getActivationState());
    btCollisionObject* raw = body.get();
    objects_.push_back(std::move(body));
    return raw;
  }

  struct Rider {
    btRigidBody* body;
    const btRigidBody* carrier;
    btTransform offset;  // the body's frame in its carrier's
  };

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<BareVehicle>> vehicles_;
  std::map<const btCollisionObject*, btCollisionObject*> copies_;
  std::vector<Rider> riders_;
};

}  // namespace bench
