/*
 * Each claim made while the component is enabled is looked up by its index, and its amount is
 * booked twice, in the running total and in the coin balance.
 */
#include "menus/IntegrationTimedRewards.h"

#include <string>

#include "core/CurrencyController.h"
#include "menus/RewardTotal.h"
#include "platform/engine/Log.h"
#include "platform/rewards/Rewards.h"

void IntegrationTimedRewards::OnEnable() {
  registration_ = rewards::TimedRewards::GetInstance().onClaimPrize.Add(
      [this](int index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::OnDisable() {
  rewards::TimedRewards::GetInstance().onClaimPrize.Remove(registration_);
  registration_ = 0;
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  const rewards::Reward reward = rewards::TimedRewards::GetInstance().GetReward(index);
  engine::Log::Info(reward.unit);
  engine::Log::Info(std::to_string(reward.reward));
  // The two bookings are separate: a prize of 50 adds 50 to the running total and 50 to the coins.
  reward_total::Add(reward.reward);
  CurrencyController::Instance->AddCoins(reward.reward);
  if (coinsText) coinsText->text = std::to_string(CurrencyController::Instance->TotalCoins());
}
