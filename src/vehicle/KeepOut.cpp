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

// The eight corners of a box of an object's frame, into root's frame by `toRoot`.
void AddCorners(std::optional<LocalBox>& box, const engine::Mat4& toRoot, const Vec3& lo,
                const Vec3& hi) {
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    Grow(box, Vec3(toRoot * engine::Vec4(corner, 1)));
  }
}

// Walks the hierarchy with each object's placement relative to root (from the local
// placements, so nothing walks back up the parent chain).
void Collect(std::optional<LocalBox>& box, const engine::SceneObject& object,
             const engine::Mat4& toRoot) {
  if (!object.activeInHierarchy()) return;
  if (const auto* r = object.GetComponent<engine::MeshRenderer>(); r && r->enabled() && r->mesh)
    AddCorners(box, toRoot, r->mesh->boundsMin(), r->mesh->boundsMax());
  for (const auto* c : object.GetComponents<engine::BoxCollider>())
    if (c->enabled())
      AddCorners(box, toRoot, c->center() - c->size() * 0.5f, c->center() + c->size() * 0.5f);
  for (const engine::SceneObject* child : object.children()) {
    const engine::Transform& t = child->transform();
    const engine::Mat4 local = glm::translate(engine::Mat4(1), t.localPosition()) *
                               glm::mat4_cast(t.localRotation()) *
                               glm::scale(engine::Mat4(1), t.localScale());
    Collect(box, *child, toRoot * local);
  }
}

}  // namespace

std::optional<LocalBox> LocalBoundsOf(const engine::SceneObject& root) {
  std::optional<LocalBox> box;
  // Root's own scale is part of its frame (the lift works in root's transform).
  Collect(box, root, glm::scale(engine::Mat4(1), root.transform().localScale()));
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
