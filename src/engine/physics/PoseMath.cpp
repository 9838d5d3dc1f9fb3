/*
 * Computes an object's pose by collecting its parent chain into a fixed array and combining the
 * local transforms from the top down.
 */
#include "engine/physics/PoseMath.h"

#include "platform/engine/SceneObject.h"

namespace engine::detail {

namespace {
constexpr int kMaxDepth = 64;  // deeper hierarchies lose their top-most levels here

// Fills the array from the object upwards and leaves out `stop`, so callers loop backwards to go
// from parent to child.
int Chain(const SceneObject* object, const SceneObject* stop, const SceneObject** chain) {
  int depth = 0;
  for (const SceneObject* o = object; o && o != stop && depth < kMaxDepth; o = o->parent())
    chain[depth++] = o;
  return depth;
}

Vec3 LossyScale(const SceneObject& object) {
  const SceneObject* chain[kMaxDepth];
  int depth = Chain(&object, nullptr, chain);
  Vec3 scale{1.0f};
  for (int i = depth - 1; i >= 0; --i) scale = scale * chain[i]->transform().localScale();
  return scale;
}
}  // namespace

Pose PoseOf(const SceneObject& object, const SceneObject* frame) {
  return PoseIn(object, frame, frame ? LossyScale(*frame) : Vec3(1.0f));
}

Pose PoseIn(const SceneObject& object, const SceneObject* frame, const Vec3& frameScale) {
  const SceneObject* chain[kMaxDepth];
  int depth = Chain(&object, frame, chain);
  Pose pose;
  pose.scale = frameScale;
  for (int i = depth - 1; i >= 0; --i) {
    const Transform& t = chain[i]->transform();
    // Position goes first because it needs the parent's rotation and scale, before this level's
    // are multiplied in: under a parent scale of 2, a local x of 3 lands at 6.
    pose.position = pose.position + pose.rotation * (pose.scale * t.localPosition());
    pose.rotation = pose.rotation * t.localRotation();
    pose.scale = pose.scale * t.localScale();
  }
  return pose;
}

}  // namespace engine::detail
