#pragma once
// Adds each claimed daily prize to the integrations' running total ("MY_REWARD_KEY") and
// writes the store to disk at once. Listens to the daily rewards service while enabled.
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"

class IntegrationDailyRewards : public engine::Component {
 public:
  void OnClaimPrizeDailyRewards(int day);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Callbacks<int>::Token registration_ = 0;
};
