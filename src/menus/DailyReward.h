#pragma once
// Pays each claimed daily prize in coins and shows the new balance on the daily panel (the
// coin service refreshes the main menu's). Listens to the daily rewards service while enabled.
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class DailyReward : public engine::Component {
 public:
  engine::Ref<engine::Text> coinsText;  // set in the scene

  void OnClaimPrizeDailyRewards(int day);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Callbacks<int>::Token registration_ = 0;
};
