/*
 * Keeps a rigid body's settings in the component and passes them on to its Bullet body. Numeric
 * setters refuse bad values, store good ones and have the physics world apply them once entry_
 * exists; until then they only stay in the fields. Velocities and poses have two sources: the
 * Bullet body while it is in the world, otherwise the stored velocities and the object's
 * transform. Forces and torques need a non-kinematic body in the world and are dropped without a
 * message when there is none.
 */
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

namespace engine {

using detail::ToBt;
using detail::ToQuat;
using detail::ToVec3;

namespace {

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns void so that a setter can log and leave in one statement, with its old value still in
// place.
void Refuse(const Rigidbody& body, const char* what) {
  Log::Error(std::string("Rigidbody on \"") + body.gameObject()->path() + "\": " + what);
}

}  // namespace

void Rigidbody::setMass(float mass) {
  // Written as !(mass > 0) so that NaN, which fails every comparison, is refused along with zero
  // and negative values.
  if (!(mass > 0) || !std::isfinite(mass)) return Refuse(*this, "mass must be a positive number");
  mass_ = mass;
  if (entry_) PhysicsWorld::Find()->ApplyMass(*entry_);
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (entry_) PhysicsWorld::Find()->ApplyKinematic(*entry_);
}

void Rigidbody::setUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (entry_) PhysicsWorld::Find()->ApplyGravity(*entry_);
}

void Rigidbody::setLinearDamping(float damping) {
  if (!(damping >= 0) || !std::isfinite(damping))
    return Refuse(*this, "damping must be zero or more");
  linearDamping_ = damping;
  if (entry_) PhysicsWorld::Find()->ApplyDamping(*entry_);
}

void Rigidbody::setAngularDamping(float damping) {
  if (!(damping >= 0) || !std::isfinite(damping))
    return Refuse(*this, "damping must be zero or more");
  angularDamping_ = damping;
  if (entry_) PhysicsWorld::Find()->ApplyDamping(*entry_);
}

void Rigidbody::setCenterOfMass(const Vec3& offset) {
  if (!Finite(offset)) return Refuse(*this, "centre of mass must be finite");
  if (centerOfMass_ == offset) return;
  centerOfMass_ = offset;
  if (entry_) PhysicsWorld::Find()->ApplyCenterOfMass(*entry_);
}

Vec3 Rigidbody::velocity() const {
  // velocity_ is not updated while the body is in the world, so it must not be read directly then.
  return entry_ && entry_->inWorld ? ToVec3(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
  if (!Finite(velocity)) return Refuse(*this, "velocity must be finite");
  if (entry_ && entry_->inWorld) {
    entry_->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body even if its velocity is set, so it has to be woken as
    // well.
    entry_->body->activate(true);
  } else {
    velocity_ = velocity;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  return entry_ && entry_->inWorld ? ToVec3(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
  if (!Finite(velocity)) return Refuse(*this, "angular velocity must be finite");
  if (entry_ && entry_->inWorld) {
    entry_->body->setAngularVelocity(ToBt(velocity));
    entry_->body->activate(true);
  } else {
    angularVelocity_ = velocity;
  }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!entry_ || !entry_->inWorld || isKinematic_ || !Finite(force)) return;
  btRigidBody& body = *entry_->body;
  body.activate(true);
  switch (mode) {
    case ForceMode::Force:
      return body.applyCentralForce(ToBt(force));
    case ForceMode::Acceleration:
      // Bullet divides by the mass when it integrates, so multiplying here cancels it. With mass
      // 2, an acceleration of 3 becomes a force of 6 and speeds the body up by 3 per second.
      return body.applyCentralForce(ToBt(force * mass_));
    case ForceMode::Impulse:
      return body.applyCentralImpulse(ToBt(force));
    case ForceMode::VelocityChange:
      // Impulses change the velocity at once, whereas forces add up until the world steps. Scaling
      // by the mass again makes the change independent of it.
      return body.applyCentralImpulse(ToBt(force * mass_));
  }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!entry_ || !entry_->inWorld || isKinematic_ || !Finite(force) || !Finite(worldPoint)) return;
  btRigidBody& body = *entry_->body;
  body.activate(true);
  // Bullet takes the point of attack relative to the centre of mass, in world axes. A force whose
  // line misses that centre also turns the body.
  btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
  bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  btVector3 f = ToBt(perMass ? force * mass_ : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    body.applyForce(f, arm);
  } else {
    body.applyImpulse(f, arm);
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!entry_ || !entry_->inWorld || isKinematic_ || !Finite(torque)) return;
  btRigidBody& body = *entry_->body;
  body.activate(true);
  switch (mode) {
    case ForceMode::Force:
      return body.applyTorque(ToBt(torque));
    case ForceMode::Impulse:
      return body.applyTorqueImpulse(ToBt(torque));
    case ForceMode::VelocityChange:
      // Added straight to the velocity, so the body's inertia plays no part.
      return body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque));
    case ForceMode::Acceleration: {
      const btMatrix3x3& inverseInertia = body.getInvInertiaTensorWorld();
      // Torque is inertia times angular acceleration, and Bullet stores only the inverse inertia,
      // so it is inverted back. A body that cannot turn about some axis has a singular matrix with
      // no inverse; the call then does nothing.
      if (inverseInertia.determinant() != 0)
        body.applyTorque(inverseInertia.inverse() * ToBt(torque));
      return;
    }
  }
}

Vec3 Rigidbody::position() const {
  if (!entry_ || !entry_->inWorld) return gameObject()->transform().position();
  const btTransform& frame = entry_->body->getWorldTransform();
  // Bullet's body frame sits at the centre of mass, so the turned offset is taken off to get the
  // object's origin. Unrotated, with the frame at y = 5 and an offset of 1 in y, the result is y =
  // 4.
  return ToVec3(frame.getOrigin()) - ToQuat(frame.getRotation()) * centerOfMass_;
}

Quat Rigidbody::rotation() const {
  if (!entry_ || !entry_->inWorld) return gameObject()->transform().rotation();
  return ToQuat(entry_->body->getWorldTransform().getRotation());
}

bool Rigidbody::IsSleeping() const {
  // A body that is merely about to fall asleep is in another activation state and still counts as
  // awake.
  return entry_ && entry_->inWorld && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (entry_ && entry_->inWorld) entry_->body->activate(true);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (!entry_) return;
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->DestroyBody(*this);
}

namespace detail {
btRigidBody* BulletBody(Rigidbody& rigidbody) {
  return PhysicsWorld::BodyOf(rigidbody);
}
}  // namespace detail

}  // namespace engine
