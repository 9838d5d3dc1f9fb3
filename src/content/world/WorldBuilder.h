#pragma once
// The world's scene objects, made from the game data: the town set ("Environment": ground,
// roads, buildings, street furniture, water, with their static colliders) and the off-road set
// ("OffRoad": the rolling ground with its trail, trees and rocks, inactive as authored).
namespace engine {
class SceneObject;
}

namespace content {

struct GameData;

engine::SceneObject* BuildTownSet(const GameData& data, engine::SceneObject* parent = nullptr);
engine::SceneObject* BuildOffRoadSet(const GameData& data, engine::SceneObject* parent = nullptr);

}  // namespace content
