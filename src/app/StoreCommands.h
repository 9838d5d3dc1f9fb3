#pragma once
// Driver commands about the stored settings, the log and the device: pref, pref_set, log,
// network.
#include "platform/engine/DriverCommands.h"

namespace app {

void AddStoreCommands(engine::DriverCommands& table);

}  // namespace app
