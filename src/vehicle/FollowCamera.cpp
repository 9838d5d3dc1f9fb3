#include "platform/vehicle/FollowCamera.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/PhysicsExtension.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/VehicleDrive.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/KeepOut.h"

namespace vehicle {

using engine::Vec3;

namespace {

constexpr double kSearchInterval = 0.25;  // seconds between looks for the driven vehicle

// Fraction of the way to the first static solid between two points, or 1 when clear. Only
// the scenery counts: vehicles and triggers do not push the camera about.
float ClearFraction(const Vec3& from, const Vec3& to) {
  engine::PhysicsExtension* physics = engine::PhysicsExtension::Find();
  if (!physics) return 1;
  const btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
  btCollisionWorld::ClosestRayResultCallback ray(a, b);
  ray.m_collisionFilterGroup = engine::kGroupDynamic;
  ray.m_collisionFilterMask = engine::kGroupStatic;
  physics->dynamicsWorld().rayTest(a, b, ray);
  return ray.hasHit() ? ray.m_closestHitFraction : 1;
}

}  // namespace

FollowCamera::FollowCamera()
    : settings_(std::make_unique<ChaseSettings>()), chase_(std::make_unique<ChaseCamera>()) {}
FollowCamera::~FollowCamera() {
  WithdrawDeferredPose();
}

void FollowCamera::SetTarget(engine::SceneObject* target) {
  target_ = target;
}
engine::SceneObject* FollowCamera::target() const {
  return target_.get();
}
engine::SceneObject* FollowCamera::followed() const {
  return followed_.get();
}

void FollowCamera::SetDistance(float distance) {
  if (!std::isfinite(distance) || distance < 0) {
    engine::Log::Error("Follow camera distance must be a number of 0 or more");
    return;
  }
  distance_ = distance;
}

void FollowCamera::SetHeight(float height) {
  if (!std::isfinite(height)) {
    engine::Log::Error("Follow camera height must be a number");
    return;
  }
  height_ = height;
}

void FollowCamera::KeepOutOf(engine::SceneObject* object) {
  if (object) keepOut_.emplace_back(object);
  nextRefresh_ = 0;
}

struct FollowCamera::Volume {
  engine::Ref<engine::SceneObject> object;
  LocalBox box;
};

void FollowCamera::RefreshVolumes() {
  volumesStale_ = false;
  volumes_.clear();
  const auto add = [&](engine::SceneObject* object) {
    if (!object || !object->activeInHierarchy()) return;
    if (const auto box = LocalBoundsOf(*object)) volumes_.push_back({object, *box});
  };
  for (VehicleDrive* v : VehicleDrive::Active()) {
    engine::SceneObject* o = v->gameObject();
    // A carried vehicle is part of its carrier's extent.
    if (o->parent() && o->parent()->GetComponent<VehicleDrive>()) continue;
    add(o);
  }
  for (const auto& k : keepOut_) add(k.get());
}

void FollowCamera::RefreshLoadHeight(const engine::SceneObject& target) {
  // A carried vehicle's top, in the carrier's frame.
  loadHeight_ = 0;
  for (const engine::SceneObject* child : target.children()) {
    if (!child->activeInHierarchy() || !child->GetComponent<VehicleDrive>()) continue;
    if (const auto load = LocalBoundsOf(*child)) {
      const Vec3 top = target.transform().InverseTransformPoint(
          child->transform().TransformPoint({0, load->max.y, 0}));
      loadHeight_ = std::max(loadHeight_, top.y + loadViewHeight);
    }
  }
}

float FollowCamera::HeightFor(const engine::SceneObject& /*target*/) const {
  return std::max(height_, loadHeight_);
}

Vec3 FollowCamera::OutsideVolumes(Vec3 camera) {
  // The followed vehicle is nearest and changes most (its arrow turns, its gate swings): its
  // extent is taken afresh every frame.
  for (Volume& v : volumes_)
    if (const engine::SceneObject* o = v.object.get(); o && o == followed_.get())
      if (const auto box = LocalBoundsOf(*o)) v.box = *box;
  // Twice over: lifting out of one volume may lift into another.
  for (int pass = 0; pass < 2; ++pass)
    for (const Volume& v : volumes_)
      if (const engine::SceneObject* o = v.object.get(); o && o->activeInHierarchy())
        camera = LiftedOutOf(*o, v.box, camera, keepOutMargin);
  return camera;
}

float FollowCamera::BlockerFraction(const Vec3& from, const Vec3& to) const {
  const Vec3 d = to - from;
  const float reach = glm::length(d);
  float nearest = 1;
  for (const ViewBlocker& b : blockers_) {
    // Far ones first out: the segment lies within `reach` of its start.
    const Vec3 centre = (b.min + b.max) * 0.5f;
    const Vec3 half = (b.max - b.min) * 0.5f;
    if (std::fabs(centre.x - from.x) > reach + half.x ||
        std::fabs(centre.z - from.z) > reach + half.z)
      continue;
    // Slabs: where the segment enters the box.
    float enter = 0, leave = 1;
    bool misses = false;
    for (int axis = 0; axis < 3 && !misses; ++axis) {
      if (std::fabs(d[axis]) < 1e-6f) {
        misses = from[axis] < b.min[axis] || from[axis] > b.max[axis];
        continue;
      }
      float t0 = (b.min[axis] - from[axis]) / d[axis], t1 = (b.max[axis] - from[axis]) / d[axis];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      misses = enter > leave;
    }
    // A pivot inside a canopy (a truck under a tree) is left alone.
    if (!misses && enter > 0) nearest = std::min(nearest, enter);
  }
  return nearest;
}

void FollowCamera::OnEnable() {
  snap_ = true;
}

void FollowCamera::OnDisable() {
  // Switched off, it stays where the last frame put it.
  if (transform().deferredPose() != this) return;
  WithdrawDeferredPose();
  if (!gameObject()->isDestroyed()) Place();
}

void FollowCamera::OnDestroy() {
  WithdrawDeferredPose();
}

engine::SceneObject* FollowCamera::PickTarget() {
  if (engine::SceneObject* t = target_.get(); t && t->activeInHierarchy()) return t;
  VehicleDrive* cached = driven_ ? driven_->GetComponent<VehicleDrive>() : nullptr;
  if (cached && cached->isActiveAndEnabled() && cached->drivenByPlayer()) return driven_.get();
  if (engine::Time::time() < nextSearch_) return driven_.get();
  nextSearch_ = engine::Time::time() + kSearchInterval;
  for (VehicleDrive* v : engine::FindObjectsOfType<VehicleDrive>()) {
    if (v->drivenByPlayer()) {
      driven_ = v->gameObject();
      return driven_.get();
    }
  }
  return driven_.get();  // keep watching the last one until another is driven
}

void FollowCamera::OnLateStep() {
  engine::SceneObject* target = PickTarget();
  if (!target) return;
  if (followed_.get() != target) {
    if (!followed_ || glm::distance(smoothed_, target->transform().position()) > snapDistance)
      snap_ = true;
    followed_ = target;
    nextRefresh_ = 0;
  }
  if (engine::Time::time() >= nextRefresh_) {
    nextRefresh_ = engine::Time::time() + kSearchInterval;
    volumesStale_ = true;
    RefreshLoadHeight(*target);
  }
  ChaseSettings& s = *settings_;
  s.distance = distance_;
  s.height = HeightFor(*target);
  s.lookHeight = lookHeight;
  s.yawRate = followRate;
  const Vec3 position = target->transform().position();
  const Vec3 forward = target->transform().forward();
  const float dt = engine::Time::deltaTime();
  if (snap_) {
    smoothed_ = position;
    chase_->Snap(position, forward, s);
    snap_ = false;
  } else {
    smoothed_ += (position - smoothed_) * (1 - std::exp(-positionRate * dt));
    chase_->Follow(smoothed_, forward, s, dt);
  }
  // The pose is for the eye: while nothing draws it waits until something reads it.
  if (engine::Presentation::drawn())
    Place();
  else
    transform().DeferPose(this);
}

void FollowCamera::Place() {
  if (volumesStale_) RefreshVolumes();
  const ChaseSettings& s = *settings_;
  const Vec3 pivot = chase_->Pivot(smoothed_, s);
  Vec3 camera = chase_->Desired(smoothed_, s);
  const float clear = std::min(ClearFraction(pivot, camera), BlockerFraction(pivot, camera));
  if (clear < 1) camera = ChaseCamera::PullIn(pivot, camera, clear, s);
  camera = OutsideVolumes(camera);
  const ChasePose pose = chase_->PoseAt(camera, smoothed_, s);
  transform().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace vehicle
