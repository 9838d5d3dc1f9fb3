#pragma once
// The start-up scene and the lasting services of the foundation.
#include <string_view>

inline constexpr std::string_view kStartupScene = "Startup";

// Registers the start-up scenes (the lasting services and the splash screen, then the privacy
// screen, then "MainMenu") and makes every scene load, whatever its name and whoever asks,
// create the missing lasting services before the scene's own objects. Call once the world exists,
// before the first load.
void RegisterCoreContent();
