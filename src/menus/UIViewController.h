#pragma once
// Holds the views of the menu scene so every menu component can switch them, and offers the
// scene's buttons open, close and interstitial operations. Per-scene shared instance.
#include "menus/Views.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class UIViewController : public engine::Component {
 public:
  static inline engine::Ref<UIViewController> Instance;

  // Set in the scene: the three full-screen views (vehicleSelection is the garage) and the
  // three overlay panels.
  engine::Ref<engine::SceneObject> mainMenu, levelSelection, vehicleSelection;
  engine::Ref<engine::SceneObject> coinShopPanel, settingPanel, dailyRewardPanel;

  // Show or hide the view's object; LevelComplete (not in this scene) does nothing. Closing
  // the daily rewards panel hides it too, as opening shows it.
  void OpenViews(Views view);
  void CloseViews(Views view);
  // An interstitial behind the ads controller's loading screen.
  void ShowInter();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::SceneObject* ViewObject(Views view) const;
};
