#pragma once
// The gameplay scenes, made from the shipped game data:
//   "GamePlay": the world ("Environment", "OffRoad" and their "EnvironmentManager", which
//     loads "GameControl" on top), the sun and sky, the per-level point tables
//     ("truckSpawnPoints", "truckFirstParkingPoints", "truckSecParkingPoints",
//     "carSpawnPoints", "carParkingPoints", each with "Level1".."Level20" at the root's
//     origin, so a parking point's local placement is its world placement), "coinPoints" with
//     the played level's coin places, the markers "truckParkFbx" and "carParkFbx", the
//     "followCamera" and, last, the "GameManager" that starts the level.
//   "GameControl": the in-game interface (GameUiBuilder) with the levels' opening lines.
// With missing or malformed data files the gameplay scene shows the error on screen (and in
// the log) instead of a level.
#include <string_view>

namespace content {
struct GameDataLoad;
}

inline constexpr std::string_view kGamePlayScene = "GamePlay";
inline constexpr std::string_view kGameControlScene = "GameControl";

// Builds the gameplay scene (or its error screen) from `load`; the registered "GamePlay" does
// this with the shipped data.
void BuildGamePlayScene(const content::GameDataLoad& load);

// Registers both scenes, the vehicle, coin and route-marker prefabs, and the autopilot's
// goal source. Call once the world exists, before the first load.
void RegisterGameplayContent();
