#include "vehicle/KeepOut.h"

#include <algorithm>

#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"

namespace vehicle {

using engine::Vec3;

namespace {

void Grow(std::optional<LocalBox>& box, const Vec3& p) {
  if (!box) {
    box = LocalBox{p, p};
    return;
  }
  box->min = glm::min(box->min, p);
  box->max = glm::max(box->max, p);
}

// The eight corners of a box of `object`'s frame, into root's frame.
void AddCorners(std::optional<LocalBox>& box, const engine::SceneObject& root,
                const engine::SceneObject& object, const Vec3& lo, const Vec3& hi) {
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    Grow(box, root.transform().InverseTransformPoint(object.transform().TransformPoint(corner)));
  }
}

void Collect(std::optional<LocalBox>& box, const engine::SceneObject& root,
             const engine::SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  if (const auto* r = object.GetComponent<engine::MeshRenderer>(); r && r->enabled() && r->mesh)
    AddCorners(box, root, object, r->mesh->boundsMin(), r->mesh->boundsMax());
  for (const auto* c : object.GetComponents<engine::BoxCollider>())
    if (c->enabled())
      AddCorners(box, root, object, c->center() - c->size() * 0.5f, c->center() + c->size() * 0.5f);
  for (const engine::SceneObject* child : object.children()) Collect(box, root, *child);
}

}  // namespace

std::optional<LocalBox> LocalBoundsOf(const engine::SceneObject& root) {
  std::optional<LocalBox> box;
  Collect(box, root, root);
  return box;
}

Vec3 LiftedOutOf(const engine::SceneObject& root, const LocalBox& box, const Vec3& point,
                 float margin) {
  Vec3 p = root.transform().InverseTransformPoint(point);
  const bool inside = p.x > box.min.x - margin && p.x < box.max.x + margin &&
                      p.y > box.min.y - margin && p.y < box.max.y + margin &&
                      p.z > box.min.z - margin && p.z < box.max.z + margin;
  if (!inside) return point;
  p.y = box.max.y + margin;
  return root.transform().TransformPoint(p);
}

}  // namespace vehicle
