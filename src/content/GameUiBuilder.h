#pragma once
// The in-game interface of the control scene, built in code on a 1920x1080 reference canvas.
//
// BuildGameUi creates (object names in quotes; scene-set values are named after the field that
// holds them, buttons after the operation they are bound to):
//   "GameUI" (Canvas)
//     "raceBtn" "brakeBtn" "leftBtn" "rightBtn" (held buttons), "steering" (inactive wheel)
//     "writer" (DialogTextWriter) with "dialogText" and "goBtn" (hides the box again)
//     "coinsText" (coin counter, pulse tween) with its coin icon, "PauseBtn"
//     "coinStore" (pool of idle flying coins, filled from the prefab kFlyingCoinPrefab)
//     "pauseDialog" with "ResumeBtn" "HomeBtn" "RestartBtn"
//     "levelCompleteDialog" (LevelComplete) with "coinCollectText" "levelBonusText"
//       "earningText" "totalCoinsText" "levelStar0".."levelStar2" "coinimg" "coin"
//       "coinStore" (its flying coins) "WatchVideoBtn" "HomeBtn" "NextBtn" "RestartBtn"
//       "truckRewardBg" (with "truckReward" "rewardtext" "RewardClaimBtn")
//     "loading" (overlay before a scene change)
//     "GameController", "GameUIController" (last, so it starts once everything is wired)
// Works inside a scene build (the usual case) and outside one.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

// Resource path of the flying coin image; BuildGameUi registers it.
inline constexpr std::string_view kFlyingCoinPrefab = "UI/FlyingCoin";

// `dialogues`: the opening line of each level, index = level - 1. Returns the canvas object.
engine::SceneObject* BuildGameUi(const std::vector<std::string>& dialogues,
                                 engine::SceneObject* parent = nullptr);
