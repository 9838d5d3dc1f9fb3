#pragma once
// The main menu view: starts the menu music with the stored volumes, shows the coin balance
// and the selected truck, and offers play, garage, coins, daily reward, settings, rate us,
// more games and exit. Per-scene shared instance; the coin service refreshes its balance.
#include <string>
#include <vector>

#include "core/CoinBalanceView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

class MainMenu : public CoinBalanceView {
 public:
  static inline engine::Ref<MainMenu> Instance;

  // Set in the scene.
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::SceneObject> exitPanel;
  std::vector<engine::Ref<engine::SceneObject>> trucks;  // showcase model per truck id
  std::string moregame;
  std::string rateus;

  void UpdateGameCoins() override;
  void CustomEvents(const std::string& str);

  void Play();
  void GarageBtn();
  void CoinsPlusBtn();
  void DailyReward();
  void settingBtn();
  void RateUs();
  void MoreGames();
  void Exitbtn();
  void ExitYesBtn();
  void ExitNoBtn();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  void ShowSelectedTruck(bool report);
};
