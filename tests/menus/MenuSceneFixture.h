#pragma once
// The real "MainMenu" scene loaded after the start-up's lasting services, with "GamePlay"
// standing in as an empty scene that counts its loads.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/CoreContent.h"
#include "content/menu/MainMenuScene.h"
#include "core/StoredKeys.h"
#include "menus/UIViewController.h"
#include "remote/FirebaseHandler.h"

namespace menus_testing {

class MenuSceneFixture : public MenuFixture {
 protected:
  MenuSceneFixture() {
    RegisterCoreContent();
    RegisterMainMenuScene();
    engine::Scenes::Register("GamePlay", [this](engine::Scene&) { ++gamePlayLoads; });
  }
  void LoadMenu() {
    ASSERT_TRUE(world.LoadNow("MainMenu", engine::LoadMode::Single));
    // The senders treat analytics as optional: each test adds the sender where it wants one,
    // so the one the lasting services made goes.
    if (FirebaseHandler::instance) engine::Destroy(FirebaseHandler::instance->gameObject());
    FirebaseHandler::instance.reset();
    Frames(1);
  }
  // The views shown now, by field name of the view switcher.
  static std::vector<std::string> ShownViews() {
    UIViewController& v = *UIViewController::Instance;
    std::vector<std::string> shown;
    const std::pair<const char*, engine::SceneObject*> all[] = {
        {"mainMenu", v.mainMenu.get()},
        {"levelSelection", v.levelSelection.get()},
        {"vehicleSelection", v.vehicleSelection.get()},
        {"coinShopPanel", v.coinShopPanel.get()},
        {"settingPanel", v.settingPanel.get()},
        {"dailyRewardPanel", v.dailyRewardPanel.get()}};
    for (auto& [name, object] : all)
      if (object && object->activeInHierarchy()) shown.push_back(name);
    return shown;
  }
  // The last button sound started: "buttonClick" or "backClick".
  static std::string LastClick() {
    const auto& history = Device().history();
    for (auto it = history.rbegin(); it != history.rend(); ++it)
      if (it->clip == "buttonClick" || it->clip == "backClick") return it->clip;
    return "";
  }
  int gamePlayLoads = 0;
};

}  // namespace menus_testing
