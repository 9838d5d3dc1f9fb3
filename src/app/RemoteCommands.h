#pragma once
// Driver commands about analytics and the backend stand-in: events, remote, backend.
#include "engine/host/DriverCommands.h"

namespace app {

void AddRemoteCommands(engine::DriverCommands& table);

}  // namespace app
