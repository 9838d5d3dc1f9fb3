#pragma once
// Colliders, rigid bodies and scene queries. A collider's enabled flag switches it on and off;
// colliders and bodies take part in the simulation while they are active and enabled. Triggers
// report entries through Component::OnTriggerEnter and never push anything.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ColliderEntry;
struct BodyEntry;
}  // namespace detail

enum class ColliderShape { Box, Sphere, Mesh };

// A volume attached to a scene object. Solid colliders on a rigid body's object and on its
// descendants (those without a body of their own) form that body's shape; the others are
// static and follow their object. Sizes are in the object's local units (scaled with it).
class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  // Offset of the volume from the object's origin, in the object's local frame.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  // The nearest rigid body on this object or an ancestor, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  virtual ColliderShape shape() const = 0;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;
  // Subclasses call this when their dimensions change.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  detail::ColliderEntry* entry_ = nullptr;  // set while the collider is in the physics world
};

class BoxCollider final : public Collider {
 public:
  // Full edge lengths.
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);
  ColliderShape shape() const override { return ColliderShape::Box; }

 private:
  Vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  ColliderShape shape() const override { return ColliderShape::Sphere; }

 private:
  float radius_ = 0.5f;
};

// Triangle list (three indices per triangle) shared by any number of mesh colliders.
struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

// A static triangle-mesh volume (ground, roads, buildings). Not supported as part of a rigid
// body: such a collider is left out with an error. A mesh with bad data (no triangles, an index
// out of range, a non-finite vertex) is reported and left out of the simulation.
class MeshCollider final : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const CollisionMesh> mesh);
  ColliderShape shape() const override { return ColliderShape::Mesh; }

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
};

enum class ForceMode {
  Force,          // newtons, over the coming step
  Acceleration,   // metres per second squared, over the coming step, whatever the mass
  Impulse,        // newton seconds, at once
  VelocityChange  // metres per second, at once, whatever the mass
};

enum class RigidbodyInterpolation { None, Interpolate };

// A simulated body. Dynamic bodies move under forces and write their pose to their object
// after each step; a pose the game gives the object between steps moves the body there
// (velocities kept). Kinematic bodies follow their object's world pose (so a kinematic child
// rides with its parent) and push dynamic bodies with the velocity of that motion. While the
// component is switched off or its object inactive, the body and its colliders (triggers
// included) are out of the world. A body made of one convex collider at its origin is swept
// through fast steps; bodies of several colliders are not.
class Rigidbody final : public Component {
 public:
  float mass() const { return mass_; }
  void setMass(float mass);  // kilograms, > 0

  bool isKinematic() const { return isKinematic_; }
  // Switching on holds the body exactly where its object is. Switching off releases it where
  // it is, at rest (velocities zero), so it neither jumps nor keeps the motion of its carrier.
  void setIsKinematic(bool kinematic);

  // Stored for the renderer, which may smooth the drawn pose between steps; the simulation
  // itself is the same either way.
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);

  // Per second: each step scales the velocity by 1 / (1 + damping * step).
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float damping);
  float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float damping);

  // Offset of the centre of mass from the object's origin, in the object's local frame
  // (metres, not scaled).
  const Vec3& centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(const Vec3& offset);

  // World velocities. A body out of the world starts at these when it joins; joining again
  // after leaving starts at rest. Kinematic bodies report the velocity of their motion.
  Vec3 velocity() const;
  void setVelocity(const Vec3& velocity);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(const Vec3& velocity);

  // World force through the centre of mass, or at a world point. Ignored for kinematic
  // bodies and bodies out of the world.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // The simulated pose of the object (the transform's when out of the world).
  Vec3 position() const;
  Quat rotation() const;

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  bool useGravity_ = true;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  Vec3 centerOfMass_{0.0f};
  Vec3 velocity_{0.0f};                 // used while out of the world
  Vec3 angularVelocity_{0.0f};          // used while out of the world
  detail::BodyEntry* entry_ = nullptr;  // from the first join until the component is destroyed
};

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

enum class TriggerHits { Ignore, Hit };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Rays longer than this are cut to it.
  static constexpr float kMaxRayLength = 100000.0f;

  // Nearest collider along the ray within maxDistance. The world as of the last fixed step,
  // with colliders switched on or off since then already in or out. A zero direction hits
  // nothing.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      TriggerHits triggers = TriggerHits::Ignore);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      TriggerHits triggers = TriggerHits::Ignore);

  // Gravity of the running world (default 0, -9.81, 0).
  static Vec3 gravity();
  static void setGravity(const Vec3& gravity);
};

}  // namespace engine
