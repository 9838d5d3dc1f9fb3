/*
 * Works out world poses on demand by walking up the parent chain from the stored local values, and
 * turns world-space writes back into local ones. Reads and writes of the pose call Settle before
 * they use the local fields, and the setters end with Touched. A pose source can also be attached,
 * to be run later by PlaceDeferred.
 */
#include "platform/engine/Transform.h"

#include "engine/core/World.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {
const Transform* ParentOf(const SceneObject& o) {
  return o.parent() ? &o.parent()->transform() : nullptr;
}
}  // namespace

void DeferredPose::WithdrawDeferredPose() {
  if (deferredOn_) deferredOn_->DeferPose(nullptr);
}

void Transform::DeferPose(DeferredPose* source) {
  if (deferred_ == source) return;
  if (deferred_) deferred_->deferredOn_ = nullptr;
  deferred_ = source;
  if (!source) return;
  // A source serves one transform at a time, so the transform it served before loses its pointer
  // to it.
  if (source->deferredOn_) source->deferredOn_->deferred_ = nullptr;
  source->deferredOn_ = this;
  if (watchedBelow_ != 0 && !deferReported_)
    if (World* w = World::Current()) w->NoteDeferred(owner_);
}

void Transform::PlaceDeferred() const {
  DeferredPose* source = deferred_;
  // Both links are cut before the call, so pose reads and writes made inside it find no source
  // pending.
  deferred_ = nullptr;
  source->deferredOn_ = nullptr;
  source->PlaceDeferredPose();
}

Vec3 Transform::position() const {
  Settle();
  const Transform* p = ParentOf(owner_);
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  Settle();
  const Transform* p = ParentOf(owner_);
  return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  Settle();
  const Transform* p = ParentOf(owner_);
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::ReportMove() {
  if (World* w = World::Current()) w->NoteMoved(owner_);
}

void Transform::setPosition(const Vec3& world) {
  Settle();
  const Transform* p = ParentOf(owner_);
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Touched();
}

void Transform::setRotation(const Quat& world) {
  Settle();
  const Transform* p = ParentOf(owner_);
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  Touched();
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rotation) {
  setPosition(world);
  setRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  Vec3 scale = lossyScale();
  // An axis with zero scale is divided by 1 instead: offset (4, 3, 5) with scale (2, 0, 1) gives
  // (2, 3, 5).
  Vec3 safe{scale.x == 0 ? 1 : scale.x, scale.y == 0 ? 1 : scale.y, scale.z == 0 ? 1 : scale.z};
  return (glm::inverse(rotation()) * (world - position())) / safe;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  Vec3 dir = worldTarget - position();
  // The squared length is compared, so targets nearer than 1e-6 units leave the rotation
  // unchanged.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // A direction almost parallel to up gives no usable sideways axis, so kForward stands in for up.
  Vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? kForward : up;
  setRotation(glm::quatLookAtLH(dir, u));
}

}  // namespace engine
