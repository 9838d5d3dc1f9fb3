/*
 * Claims are handled between OnEnable and OnDisable: each looks up the day's reward, credits it as
 * coins and rereads the total for the label.
 */
#include "menus/DailyReward.h"

#include "core/CurrencyController.h"
#include "platform/engine/Log.h"
#include "platform/rewards/Rewards.h"

void DailyReward::OnEnable() {
  // The handler captures this, so it has to be removed again; the token kept here is what Remove
  // needs.
  registration_ = rewards::DailyRewards::GetInstance().onClaimPrize.Add(
      [this](int day) { OnClaimPrizeDailyRewards(day); });
}

void DailyReward::OnDisable() {
  rewards::DailyRewards::GetInstance().onClaimPrize.Remove(registration_);
  registration_ = 0;
}

void DailyReward::OnClaimPrizeDailyRewards(int day) {
  const rewards::Reward reward = rewards::DailyRewards::GetInstance().GetReward(day);
  engine::Log::Info(reward.unit);
  engine::Log::Info(std::to_string(reward.reward));
  CurrencyController::Instance->AddCoins(reward.reward);
  if (coinsText) coinsText->text = std::to_string(CurrencyController::Instance->TotalCoins());
}
