/*
 * Ties collider components to the physics world: enabling joins it, disabling or destroying leaves
 * it, and a setter that really changes a value asks for a rebuild. The world sets `entry_` on
 * joining and clears it on removal, so changes made while outside are just stored.
 */
#include "engine/physics/PhysicsWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

namespace engine {

void Collider::setIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::setCenter(const Vec3& center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  SceneObject* object = gameObject();
  return object ? object->GetComponentInParent<Rigidbody>() : nullptr;
}

// The rebuild detaches at once but only queues the new placement, so several setters in a row
// share one placement at the next Flush.
void Collider::ShapeChanged() {
  if (!entry_) return;
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->RebuildCollider(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->AddCollider(*this);
}

void Collider::OnDisable() {
  if (!entry_) return;
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  OnDisable();
}

void BoxCollider::setSize(const Vec3& size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

void SphereCollider::setRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
  if (mesh_ == mesh) return;
  mesh_ = std::move(mesh);
  ShapeChanged();
}

namespace detail {
// Null for a collider that is part of a body's shape, since it has no object of its own.
btCollisionObject* BulletObject(Collider& collider) {
  return PhysicsWorld::ObjectOf(collider);
}
}  // namespace detail

}  // namespace engine
