#pragma once
// The level selection view: opens the first "UnlockedLevel" of its twenty level buttons, stores
// the level the player picks and, after an interstitial moment, loads "GamePlay".
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class LevelSelection : public engine::Component {
 public:
  // Set in the scene. The children of levelsHolder are the buttons of levels 1, 2, 3...; each
  // has its lock sign as child number 1. `levels` is filled from them on the first showing.
  engine::Ref<engine::SceneObject> levelsHolder;
  std::vector<engine::Ref<engine::SceneObject>> levels;
  engine::Ref<engine::SceneObject> loading;

  void SetLevels();
  void LoadLevel(int no);
  void LoadGamePlay();
  void BackBtn();
  void CustomEvents(const std::string& str);

  // Shows the ads controller's loading screen, asks for an interstitial, waits until the
  // screen is down, then shows `panel` (straight to the panel when there is no controller).
  static engine::Routine ShowCompleteInterstitalAds(engine::Ref<engine::SceneObject> panel);

 protected:
  void OnEnable() override;

 private:
  engine::Routine LoadRoutine();
};
