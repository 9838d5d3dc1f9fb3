/*
 * Opens the level buttons the player has unlocked and carries the choice into the game scene. Each
 * showing fills the button list if it is still empty, then unlocks from the stored count. A pick
 * only stores its number; LoadGamePlay starts the routine that passes through the ad moment before
 * loading the scene. The two steps meet only in StoredKeys::Level, so LoadLevel has to run before
 * LoadGamePlay.
 */
#include "menus/LevelSelection.h"

#include "ads/AdsController.h"
#include "core/StoredKeys.h"
#include "menus/MenuActions.h"
#include "menus/UIViewController.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Button.h"

void LevelSelection::OnEnable() {
  // The list is filled only while empty, so later showings don't append the same buttons again.
  if (levels.empty() && levelsHolder)
    for (engine::SceneObject* button : levelsHolder->children()) levels.emplace_back(button);
  // A missing or non-positive count becomes 1, which keeps the first level open to a new player.
  if (StoredKeys::UnlockedLevel.Get() <= 0) StoredKeys::UnlockedLevel.Set(1);
  SetLevels();
}

void LevelSelection::SetLevels() {
  const int unlocked = StoredKeys::UnlockedLevel.Get();
  // Bounded by both numbers: with 25 unlocked and 20 buttons the loop stops at 20. Buttons past
  // the count are left as the scene set them, since nothing here locks a level again.
  for (int i = 0; i < unlocked && i < static_cast<int>(levels.size()); ++i) {
    engine::SceneObject* level = levels[static_cast<size_t>(i)].get();
    if (!level) continue;
    if (auto* button = level->GetComponent<engine::Button>()) button->interactable = true;
    if (engine::SceneObject* lock = level->GetChild(1)) lock->SetActive(false);
  }
}

void LevelSelection::LoadLevel(int no) {
  menu_actions::PlayButton();
  StoredKeys::Level.Set(no);
}

void LevelSelection::LoadGamePlay() {
  StartRoutine(LoadRoutine());
  CustomEvents("Level" + std::to_string(StoredKeys::Level.Get()) + "Selected");
}

void LevelSelection::BackBtn() {
  menu_actions::PlayBack();
  UIViewController& views = *UIViewController::Instance;
  if (views.levelSelection) views.levelSelection->SetActive(false);
  if (views.vehicleSelection) views.vehicleSelection->SetActive(true);
}

void LevelSelection::CustomEvents(const std::string& str) {
  menu_actions::SendEvent(str);
}

engine::Routine LevelSelection::LoadRoutine() {
  // 1. to 3.
  menu_actions::PlayButton();
  co_await ShowCompleteInterstitalAds(loading);
  engine::Scenes::Load("GamePlay");
}

engine::Routine LevelSelection::ShowCompleteInterstitalAds(engine::Ref<engine::SceneObject> panel) {
  // 1. No ads controller: the panel at once.
  AdsController* ads = AdsController::Instance();
  if (!ads) {
    if (panel) panel->SetActive(true);
    co_return;
  }
  // 2. to 4. The loading screen, then the interstitial, which takes the screen down.
  if (ads->_LoadingScreen) ads->_LoadingScreen->SetActive(true);
  // Real seconds, so the wait also runs out while the game's time scale is zero.
  co_await engine::WaitRealSeconds(2);
  // The instance is fetched again because the controller may have gone during the two seconds.
  if (AdsController* still = AdsController::Instance()) still->ShowInterstitial();
  // Looked up anew at each check: a vanished controller or loading screen ends the wait instead of
  // being read through an old pointer.
  co_await engine::WaitWhile([] {
    AdsController* a = AdsController::Instance();
    return a && a->_LoadingScreen && a->_LoadingScreen->activeInHierarchy();
  });
  // 5.
  if (panel) panel->SetActive(true);
}
