/*
 * Maps each view name to its scene object and switches that object on or off. Opening one view
 * doesn't close another, so a caller that swaps views must hide the old one itself.
 */
#include "menus/UIViewController.h"

#include "ads/AdsController.h"
#include "platform/engine/Audio.h"

void UIViewController::OnCreate() {
  if (!Instance) Instance = this;
}

void UIViewController::OnStart() {
  // A player who left a paused level hears the menu again.
  engine::Audio::SetPaused(false);
}

// Returns null for a view without an object here, and the open and close calls then do nothing.
engine::SceneObject* UIViewController::ViewObject(Views view) const {
  switch (view) {
    case Views::MainMenu:
      return mainMenu.get();
    case Views::LevelSelection:
      return levelSelection.get();
    case Views::Garage:
      return vehicleSelection.get();
    case Views::CoinsShop:
      return coinShopPanel.get();
    case Views::Settings:
      return settingPanel.get();
    case Views::dailyRewards:
      return dailyRewardPanel.get();
    // Listed without an object, so asking for it falls through to the null return.
    case Views::LevelComplete:
      break;
  }
  return nullptr;
}

void UIViewController::OpenViews(Views view) {
  if (engine::SceneObject* object = ViewObject(view)) object->SetActive(true);
}

void UIViewController::CloseViews(Views view) {
  if (engine::SceneObject* object = ViewObject(view)) object->SetActive(false);
}

void UIViewController::ShowInter() {
  // Without an ads controller the request is dropped.
  if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitialWithLoading();
}
