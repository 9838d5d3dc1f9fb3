#pragma once
// Driver commands about scenes, frames, time and objects: ping, load, frames, step, advance,
// wait, scenes, find, time, teleport.
#include "platform/engine/DriverCommands.h"

namespace app {

void AddWorldCommands(engine::DriverCommands& table);

}  // namespace app
