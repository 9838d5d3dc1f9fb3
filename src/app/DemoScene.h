#pragma once
// A small built-in scene, "Demo": ground, a falling box, a trigger, a ticking component and a
// little interface (label, button, slider, toggle, dropdown). It starts the program when no
// game content is registered, and gives the test driver's own tests a stable scene.
namespace app {

inline constexpr const char* kDemoScene = "Demo";

void RegisterDemoScene();

}  // namespace app
