#pragma once
// Driver commands that read the scene objects: find one, find all by name prefix or component
// type, get a named property, and wait until an object, its state or a scene is as wanted.
#include "platform/engine/DriverCommands.h"

namespace app {

void AddObjectCommands(engine::DriverCommands& table);

}  // namespace app
