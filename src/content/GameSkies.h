#pragma once
// The skies a level can be played under, in the order of the pause panel's sky dropdown; the
// first is the one a level starts with.
#include <string>
#include <vector>

#include "platform/engine/Render.h"

namespace content {

const std::vector<engine::MaterialPtr>& GameSkies();
std::vector<std::string> GameSkyNames();

// The sky dropdown with its SkyboxChanger, at the foot of the pause panel.
void BuildSkySwitcher(engine::SceneObject* pausePanel);

}  // namespace content
