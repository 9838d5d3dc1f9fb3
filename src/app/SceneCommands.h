#pragma once
// Driver commands about scenes: load (the driver's load stands), unload an added scene, list
// the loaded and the registered scenes.
#include "platform/engine/DriverCommands.h"

namespace app {

void AddSceneCommands(engine::DriverCommands& table);

}  // namespace app
