#pragma once
// The level's own prefabs:
//   "Coin/coin": root tagged "coin" with a trigger sphere, and "Model", the spinning coin;
//   "Waypoints/Level1Arrows".."Waypoints/Level20Arrows": root "LevelNArrows" with the four
//     inactive child groups "Stage0".."Stage3" of glowing arrows ("Arrow0", ...) laid along
//     the routes of the level's stages on the walkable mesh (StageRoutes).
#include <string>

namespace engine {
class SceneObject;
}

namespace content {

struct GameData;

inline constexpr const char* kCoinPrefab = "Coin/coin";
inline constexpr float kArrowSpacing = 9;  // metres between route arrows

std::string WaypointsPrefabPath(int level);

engine::SceneObject* BuildCoin(engine::SceneObject* parent);
// `truckId` selects the truck whose loading gear places the car's routes.
engine::SceneObject* BuildRouteArrows(const GameData& data, int level, int truckId,
                                      engine::SceneObject* parent);

// Registers the coin and the twenty route-marker sets (made from the shipped game data).
void RegisterLevelPrefabs();

}  // namespace content
