/*
 * Runs the main menu: every showing refreshes the truck and the coin balance, and the first start
 * also brings up the music. The button handlers report an event, play a click and then switch
 * views, open an address or quit. Other views are reached through UIViewController's shared
 * instance, which must exist before a button is pressed. Ads are optional, so play goes on without
 * a controller.
 */
#include "menus/MainMenu.h"

#include "ads/AdsController.h"
#include "core/CurrencyController.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "menus/MenuActions.h"
#include "menus/TruckOnShow.h"
#include "menus/UIViewController.h"
#include "platform/engine/Application.h"

using menu_actions::PlayBack;
using menu_actions::PlayButton;

void MainMenu::OnCreate() {
  // The first menu created keeps both shared references; a later one doesn't replace a reference
  // that is still set.
  if (!Instance) Instance = this;
  if (!mainMenu) mainMenu = this;
}

void MainMenu::OnEnable() {
  // Reports a bad stored selection here, while OnStart repeats the choice silently, so the first
  // showing doesn't log the same error twice.
  ShowSelectedTruck(true);
  // A truck bought in the garage took coins without telling the menu: show the balance anew.
  UpdateGameCoins();
  CustomEvents("MainMenuPanelActive");
}

void MainMenu::OnStart() {
  // 1. to 2. The menu music at the volumes the player chose.
  SoundController& sound = *SoundController::instance;
  // The stored volumes are applied right after the music starts, in the same call, so the player's
  // settings hold from the outset.
  sound.PlayMusic();
  sound.SetMusicVolume(StoredKeys::MusicVolume.Get());
  sound.SetSFXVolume(StoredKeys::SFXVolume.Get());
  // 3. to 5.
  UpdateGameCoins();
  ShowSelectedTruck(false);
  CustomEvents("GameStarted");
}

void MainMenu::ShowSelectedTruck(bool report) {
  const int shown = truck_on_show::Selected(static_cast<int>(trucks.size()), report);
  // All models are hidden first, so at most one stands on show whichever was active before.
  for (auto& truck : trucks)
    if (truck) truck->SetActive(false);
  // The bound matters for an empty list: Selected then still returns 0, which would index past the
  // end.
  if (shown < static_cast<int>(trucks.size()) && trucks[shown]) trucks[shown]->SetActive(true);
}

void MainMenu::UpdateGameCoins() {
  if (coinsText) coinsText->text = std::to_string(CurrencyController::Instance->TotalCoins());
}

void MainMenu::CustomEvents(const std::string& str) {
  menu_actions::SendEvent(str);
}

void MainMenu::Play() {
  // Play leads to the same garage view as GarageBtn, but also asks for an interstitial and reports
  // the garage event.
  if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitialCampaignWithLoading();
  PlayButton();
  UIViewController& views = *UIViewController::Instance;
  if (views.mainMenu) views.mainMenu->SetActive(false);
  if (views.vehicleSelection) views.vehicleSelection->SetActive(true);
  CustomEvents("GaragePanelActive");
}

void MainMenu::GarageBtn() {
  PlayButton();
  UIViewController& views = *UIViewController::Instance;
  if (views.mainMenu) views.mainMenu->SetActive(false);
  if (views.vehicleSelection) views.vehicleSelection->SetActive(true);
}

void MainMenu::CoinsPlusBtn() {
  CustomEvents("ShopBtnClick");
  PlayButton();
  UIViewController::Instance->OpenViews(Views::CoinsShop);
}

void MainMenu::DailyReward() {
  CustomEvents("DailyRewardBtnClick");
  PlayButton();
  UIViewController::Instance->OpenViews(Views::dailyRewards);
}

void MainMenu::settingBtn() {
  CustomEvents("SettingBtnClick");
  PlayButton();
  UIViewController::Instance->OpenViews(Views::Settings);
}

void MainMenu::RateUs() {
  CustomEvents("RateUsBtnClick");
  PlayButton();
  engine::Application::OpenURL(rateus);
}

void MainMenu::MoreGames() {
  CustomEvents("MoreGameBtnClick");
  PlayButton();
  engine::Application::OpenURL(moregame);
}

void MainMenu::Exitbtn() {
  CustomEvents("ExitBtnClick");
  PlayButton();
  // Quitting takes a second press: this only raises the panel whose buttons call ExitYesBtn or
  // ExitNoBtn.
  if (exitPanel) exitPanel->SetActive(true);
}

void MainMenu::ExitYesBtn() {
  CustomEvents("GameQuit");
  PlayButton();
  engine::Application::Quit();
}

void MainMenu::ExitNoBtn() {
  CustomEvents("ExitNoBtnClick");
  PlayBack();
  if (exitPanel) exitPanel->SetActive(false);
}
