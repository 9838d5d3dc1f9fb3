#pragma once
// What the program runs: the game's content when it is built in, else the demo scene.
#include <string>
#include <vector>

namespace app {

// Registers the scenes, prefabs and start-up hooks with the current world; returns the name
// of the scene to start in.
std::string RegisterGameContent();
// The scenes the program can start in, for --help (registered in a short-lived engine).
std::vector<std::string> RegisteredSceneNames();

}  // namespace app
