/*
 * While enabled, the component passes the amount of each claimed day's reward to the running
 * total; it credits no coins itself.
 */
#include "menus/IntegrationDailyRewards.h"

#include <string>

#include "menus/RewardTotal.h"
#include "platform/engine/Log.h"
#include "platform/rewards/Rewards.h"

void IntegrationDailyRewards::OnEnable() {
  registration_ = rewards::DailyRewards::GetInstance().onClaimPrize.Add(
      [this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnDisable() {
  // Takes out the handler that captured this, so a later claim cannot reach a disabled component.
  rewards::DailyRewards::GetInstance().onClaimPrize.Remove(registration_);
  registration_ = 0;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  const rewards::Reward reward = rewards::DailyRewards::GetInstance().GetReward(day);
  engine::Log::Info(reward.unit);
  engine::Log::Info(std::to_string(reward.reward));
  reward_total::Add(reward.reward);
}
