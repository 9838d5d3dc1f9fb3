#pragma once
// Builders of the menu scene's views, each under the scene's canvas; used by MainMenuScene.cpp.
#include <functional>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
}
class VehicleModels;
class MainMenu;
class VehicleSelection;
class LevelSelection;
class Settings;
class CoinShop;

namespace menu_views {

// The four trucks on the turntable, one per id, each with its specifications panel under
// `garage` (built hidden).
std::vector<VehicleModels*> BuildTruckShowcase(engine::SceneObject* garage);

MainMenu* BuildMainMenuView(engine::SceneObject* canvas, const std::vector<VehicleModels*>& trucks);
// Fills the garage view object (made before the showcase, which puts its panels in it).
VehicleSelection* BuildGarageView(engine::SceneObject* garage,
                                  const std::vector<VehicleModels*>& trucks);
LevelSelection* BuildLevelSelectionView(engine::SceneObject* canvas);
Settings* BuildSettingsPanel(engine::SceneObject* canvas);
CoinShop* BuildCoinsPanel(engine::SceneObject* canvas);
// Also sets up the rewards service's prize tables.
engine::SceneObject* BuildDailyRewardsPanel(engine::SceneObject* canvas);

}  // namespace menu_views
