#pragma once
// Looks of the scene dressing: the barrier that closes the trail behind the player.
#include "platform/engine/Render.h"

namespace looks {

// A red and white boom across a lane, `width` wide, standing on its origin.
engine::MeshPtr TrailBarrierMesh(float width);

}  // namespace looks
