#pragma once
// Looks of the parking markers: the painted bay on the ground and the translucent glow that
// rises from its edges, fading upwards.
#include "platform/engine/Math.h"
#include "platform/engine/Render.h"

namespace looks {

// A painted frame around a white bay of `size` (x by z), lying on the ground.
engine::MeshPtr MarkerFrameMesh(engine::Vec2 size);
// Walls of glow `height` high around the bay, seen from inside and outside (drawn with glow).
engine::MeshPtr MarkerGlowMesh(engine::Vec2 size, float height);
const engine::MaterialPtr& MarkerGlowMaterial();

}  // namespace looks
