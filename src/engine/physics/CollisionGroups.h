#pragma once
// Broadphase masks of the collision groups, and the tags that mark the collision objects this
// engine owns. Triggers skip static objects and each other, and kinematic bodies skip static
// ones, so the broadphase never pairs them and no narrowphase runs for them.
#include "platform/engine/PhysicsExtension.h"

namespace engine::detail {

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
