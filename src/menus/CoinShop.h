#pragma once
// The coins panel: shows the balance and pays 200 coins for a rewarded video watched to the
// end.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class CoinShop : public engine::Component {
 public:
  static constexpr int kVideoReward = 200;

  engine::Ref<engine::Text> coinsText;  // set in the scene

  // The reward of the panel's rewarded video.
  void WatchVideoToEarn();
  void BackCoinShopBtn();
  void CustomEvents(const std::string& str);

 protected:
  void OnEnable() override;

 private:
  void ShowBalance();
};
