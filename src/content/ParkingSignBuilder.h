#pragma once
// The "P" sign on a post beside a parking bay: it turns to face the camera every two seconds
// (LookAt), and its board shows the parking picture through its texture swap (ChangeTexture).
#include "platform/engine/Math.h"

namespace engine {
class SceneObject;
}

namespace content {

// Stands the sign beside the bay of `marker`, whose painted bay is `bay` (x by z).
engine::SceneObject* AddParkingSign(engine::SceneObject* marker, engine::Vec2 bay);

}  // namespace content
