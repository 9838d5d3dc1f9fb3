#pragma once
// Broadphase filter groups and the tags that mark the collision objects this engine owns.
// Triggers skip static objects and each other, and kinematic bodies skip static ones, so the
// broadphase never pairs them and no narrowphase runs for them.

namespace engine::detail {

enum CollisionGroup : int {
  kGroupDynamic = 1,  // Bullet's default group: plain ray queries carry it
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupTrigger = 16,
};

inline constexpr int kMaskStatic = kGroupDynamic;
inline constexpr int kMaskDynamic = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger;
inline constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
inline constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic;

// btCollisionObject::getUserIndex() of our objects; the user pointer is the entry.
enum ObjectTag : int {
  kTagStaticCollider = 0x48500001,
  kTagTrigger = 0x48500002,
  kTagBody = 0x48500003,
};

}  // namespace engine::detail
