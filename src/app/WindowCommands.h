#pragma once
// Driver commands that need the desktop window: screenshot. Built only with the desktop half.
#ifdef HAULPARK_HAS_DESKTOP
#include "desktop/DesktopHost.h"
#include "platform/engine/DriverCommands.h"

namespace app {

// {"cmd":"screenshot","path":P} draws the current state and writes it as a PNG at P.
void AddWindowCommands(engine::DriverCommands& table, engine::desktop::DesktopHost& window);

}  // namespace app
#endif
