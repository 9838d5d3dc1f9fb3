#pragma once
// Driver commands on the interface, used the way a person uses it: ui, click, slider, toggle,
// dropdown. A widget that is inactive, not interactable or covered by another element at its
// centre refuses, with the reason in the error.
#include "platform/engine/DriverCommands.h"

namespace app {

void AddUiCommands(engine::DriverCommands& table);

}  // namespace app
