#include "engine/physics/PoseMath.h"

#include "platform/engine/SceneObject.h"

namespace engine::detail {

namespace {
constexpr int kMaxDepth = 64;  // deeper hierarchies lose their top-most levels here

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

bool PoseWatch::Changed() {
  if (depth_ >= 0 && depth_ <= kLevels) {
    const SceneObject* o = object_;
    int i = 0;
    for (; i < depth_ && o == levels_[i].object; ++i, o = o->parent()) {
      const Transform& t = o->transform();
      if (levels_[i].position != t.localPosition() || levels_[i].rotation != t.localRotation() ||
          levels_[i].scale != t.localScale())
        break;
    }
    if (i == depth_ && !o) return false;
  }
  depth_ = 0;
  for (const SceneObject* o = object_; o; o = o->parent()) {
    if (depth_ == kLevels) {
      depth_ = kLevels + 1;
      break;
    }
    const Transform& t = o->transform();
    levels_[depth_++] = {o, t.localPosition(), t.localRotation(), t.localScale()};
  }
  return true;
}

Pose PoseOf(const SceneObject& object, const SceneObject* frame) {
  const SceneObject* chain[kMaxDepth];
  int depth = Chain(&object, frame, chain);
  Pose pose;
  if (frame) pose.scale = LossyScale(*frame);
  for (int i = depth - 1; i >= 0; --i) {
    const Transform& t = chain[i]->transform();
    pose.position = pose.position + pose.rotation * (pose.scale * t.localPosition());
    pose.rotation = pose.rotation * t.localRotation();
    pose.scale = pose.scale * t.localScale();
  }
  return pose;
}

}  // namespace engine::detail
