#include "menus/LevelComplete.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/CurrencyController.h"
#include "core/LevelIndex.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameUIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace {

constexpr const char* kCoinCount = "CoinCount";
constexpr const char* kBonusCount = "BonusCount";
constexpr const char* kTotalCount = "TotalCount";
constexpr const char* kDoubleCount = "DoubleCount";
constexpr int kRestartFromUnlockedLevel = 6;

void PlaySfx(AudioClips clip) {
  if (SoundController::instance) SoundController::instance->PlayOneShot(clip);
}

// The level bonus of the stored level; 0 (with an error line) when the table has no entry.
int LevelBonus() {
  const int index = LevelIndex::FromStored();
  GameManager* director = GameManager::Instance.get();
  if (!director || index >= static_cast<int>(director->levelReward.size())) {
    engine::Log::Error("No level bonus for level " + std::to_string(index + 1));
    return 0;
  }
  return director->levelReward[index];
}

void Credit(int coins, std::vector<engine::StoreWrite> alongside = {}) {
  if (CurrencyController::Instance) {
    CurrencyController::Instance->AddCoins(coins, std::move(alongside));
  } else {
    engine::Log::Error("No coin service: " + std::to_string(coins) + " coins not credited");
    engine::Prefs::SetAll(alongside);
  }
}

// The bonus the count pays: the smallest multiple of the step that is not below the table's
// value (0 for 0 or less).
int PaidBonus(int tableBonus, int step) {
  if (tableBonus <= 0) return 0;
  return static_cast<int>(
      std::min<std::int64_t>((static_cast<std::int64_t>(tableBonus) + step - 1) / step * step,
                             std::numeric_limits<std::int32_t>::max()));
}

int ClampedSum(std::int64_t a, std::int64_t b) {
  return static_cast<int>(std::min<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void LevelComplete::Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void LevelComplete::SetLabel(const engine::Ref<engine::Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}

void LevelComplete::OnStart() {
  Show(coinimg, false);
  SetLabel(totalCoinsText, StoredKeys::Coins.Get());
  levelCoins_ = GameUIController::Instance ? GameUIController::Instance->coinsCount : 0;
  negativeCount = levelCoins_;
  // The level's reward is stored with the unlock, in one transaction, before anything counts:
  // a kill or the player leaving during the count loses nothing. The labels only show it.
  balanceBefore_ = StoredKeys::Coins.Get();
  std::vector<engine::StoreWrite> unlock;
  // The level played (an absent "Level" plays level 1) against the highest open one (level 1
  // is always open): a fresh install that starts a level straight away opens level 2 too.
  const int played = LevelIndex::Level();
  const int unlocked = std::max(StoredKeys::UnlockedLevel.Get(), LevelIndex::kFirstLevel);
  if (played == unlocked) unlock.push_back(StoredKeys::UnlockedLevel.Write(unlocked + 1));
  Credit(ClampedSum(levelCoins_, PaidBonus(LevelBonus(), kBonusStep)), std::move(unlock));
  StartRoutine(kCoinCount, CoinCount());
}

engine::Routine LevelComplete::CoinCount() {
  if (collectCount >= 1 && coinStore && coinStore->childCount() > 0) {
    engine::SceneObject* image = coinStore->GetChild(0);
    image->SetActive(true);
    image->SetParent(coinStore->parent(), false);
  }
  co_await engine::WaitSeconds(Counter);
  if (collectCount < levelCoins_) {
    PlaySfx(AudioClips::coinCollect);
    ++collectCount;
    --negativeCount;
    SetLabel(coinCollectText, collectCount);
    SetLabel(earningText, negativeCount);
    StartRoutine(kCoinCount, CoinCount());
    co_return;
  }
  Counter = kBonusTick;
  StopRoutine(kCoinCount);
  StartRoutine(kBonusCount, BonusCount());
}

engine::Routine LevelComplete::BonusCount() {
  co_await engine::WaitSeconds(Counter);
  if (bonusCount < LevelBonus()) {
    PlaySfx(AudioClips::coinCollect);
    bonusCount += kBonusStep;
    SetLabel(levelBonusText, bonusCount);
    StartRoutine(kBonusCount, BonusCount());
    co_return;
  }
  Counter = kCoinTick;
  const int balance = balanceBefore_;  // the reward is in the stored balance already
  totalCount = ClampedSum(balance, collectCount + bonusCount);
  // The count-up takes the last 25 steps to the total, but never starts below the balance
  // already shown (a small reward would otherwise count down, or from below zero).
  count = std::max(totalCount - kTotalTicks, balance);
  StopRoutine(kBonusCount);
  StartRoutine(kTotalCount, TotalCount());
}

engine::Routine LevelComplete::TotalCount() {
  co_await engine::WaitSeconds(Counter);
  if (count < totalCount) {
    PlaySfx(AudioClips::coinCollect);
    ++count;
    SetLabel(totalCoinsText, count);
    StartRoutine(kTotalCount, TotalCount());
    co_return;
  }
  // Paid when the panel opened; the label ends on the stored balance.
  count = StoredKeys::Coins.Get();
  SetLabel(totalCoinsText, count);
  if (levelStar.size() > 0) Show(levelStar[0], true);
  co_await engine::WaitSeconds(0.3f);
  PlaySfx(AudioClips::badge);
  if (levelStar.size() > 1) Show(levelStar[1], true);
  co_await engine::WaitSeconds(0.6f);
  PlaySfx(AudioClips::badge);
  if (levelStar.size() > 2) Show(levelStar[2], true);
  co_await engine::WaitSeconds(0.6f);
  PlaySfx(AudioClips::badge);
  co_await engine::WaitSeconds(1.0f);
  StopRoutine(kTotalCount);
  ShowWayOn(StoredKeys::UnlockedLevel.Get() >= kRestartFromUnlockedLevel);
  Show(watchVideoBtn, true);
  if (SoundController::instance) SoundController::instance->PlayMusic();
  sequenceDone_ = true;
}

void LevelComplete::ShowWayOn(bool restart) {
  Show(homeBtn, true);
  Show(nextBtn, true);
  if (restart) Show(restartBtn, true);
}

void LevelComplete::WatchVideoBtn() {
  // Once per panel, and only once the level's reward has been paid.
  if (!sequenceDone_ || doubled_) {
    engine::Log::Error("Double reward refused: the reward is not paid yet or already doubled");
    return;
  }
  doubled_ = true;
  // The label counts from the balance shown to the balance that holds the level's reward twice.
  const int reward = collectCount + bonusCount;
  totalCount = ClampedSum(StoredKeys::Coins.Get(), reward);
  doubleStep_ = std::max(1, (totalCount - count) / 5);
  // Stored at once, as the level's reward is; the count only shows it.
  Credit(reward);
  Show(watchVideoBtn, false);
  Show(homeBtn, false);
  Show(nextBtn, false);
  Show(restartBtn, false);
  StartRoutine(kDoubleCount, DoubleCount());
}

engine::Routine LevelComplete::DoubleCount() {
  co_await engine::WaitSeconds(Counter);
  if (count < totalCount) {
    PlaySfx(AudioClips::coinCollect);
    count = std::min(count + doubleStep_, totalCount);
    SetLabel(totalCoinsText, count);
    StartRoutine(kDoubleCount, DoubleCount());
    co_return;
  }
  count = StoredKeys::Coins.Get();
  SetLabel(totalCoinsText, count);
  PlaySfx(AudioClips::badge);
  StopRoutine(kDoubleCount);
  ShowWayOn(true);
}

void LevelComplete::RewardClaimBtn() {
  PlaySfx(AudioClips::button);
  Show(truckRewardBg, false);
  if (rewardtext) rewardtext->gameObject()->SetActive(false);
  Show(claimBtn, false);
}
