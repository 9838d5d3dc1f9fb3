#pragma once
// Boxes the follow camera keeps out of: the drawn extent of a vehicle (body, wheels, ramps, a
// carried car) or of a marker, in the object's own frame. A camera point inside one is lifted
// over its top, so the view is never from inside a vehicle's cage or a marker's glow.
#include <optional>

#include "platform/engine/Math.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

struct LocalBox {
  engine::Vec3 min{0};
  engine::Vec3 max{0};
};

// The extent of the active meshes and box colliders under `root`, in root's frame; nothing when
// there are none.
std::optional<LocalBox> LocalBoundsOf(const engine::SceneObject& root);

// `point` moved straight up (in root's frame) to `margin` above the box when it lies within
// `margin` of it; unchanged otherwise.
engine::Vec3 LiftedOutOf(const engine::SceneObject& root, const LocalBox& box,
                         const engine::Vec3& point, float margin);

}  // namespace vehicle
