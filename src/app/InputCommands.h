#pragma once
// Driver commands that give input as a player does: pointers (the mouse and fingers) pressed,
// moved, held and let go at a screen point or on an interface object, keys by name, a
// gamepad's buttons and sticks, and the device tilt. They feed the same input state and
// interface pointer routing the window feeds, so the game cannot tell them apart.
#include "platform/engine/DriverCommands.h"

namespace app {

void AddInputCommands(engine::DriverCommands& table);

}  // namespace app
