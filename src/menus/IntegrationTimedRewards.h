#pragma once
// Adds each claimed timed prize to the integrations' running total ("MY_REWARD_KEY"), writes
// the store to disk at once, and pays the prize in coins, so a timed prize is worth something
// to the player. Listens to the timed rewards service while enabled.
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class IntegrationTimedRewards : public engine::Component {
 public:
  engine::Ref<engine::Text> coinsText;  // where the new balance is shown, when set

  void OnClaimPrizeTimedRewards(int index);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Callbacks<int>::Token registration_ = 0;
};
