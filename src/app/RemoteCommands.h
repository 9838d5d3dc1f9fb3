#pragma once
// Driver commands about analytics and the backend stand-in: events, remote, backend.
#include "platform/engine/DriverCommands.h"

namespace app {

void AddRemoteCommands(engine::DriverCommands& table);

}  // namespace app
