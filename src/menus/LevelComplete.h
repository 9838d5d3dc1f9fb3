#pragma once
// The level-complete panel: on its first showing it advances the unlocked level and counts,
// tick by tick, the coins picked up in the level, the level bonus and the new balance; it then
// pays the coins, lights three stars and offers the way on (home, next, restart) and a rewarded
// video that doubles the level's reward once.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class LevelComplete : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> earningText;     // coins of the level still to count, counts down
  engine::Ref<engine::Text> totalCoinsText;  // the balance shown, counts up
  engine::Ref<engine::Text> coinCollectText;
  engine::Ref<engine::Text> levelBonusText;
  std::vector<engine::Ref<engine::SceneObject>> levelStar;  // shown in index order
  engine::Ref<engine::SceneObject> homeBtn, nextBtn, restartBtn;
  engine::Ref<engine::SceneObject> coin;
  engine::Ref<engine::SceneObject> uiCanvas;
  engine::Ref<engine::Image> truckReward;
  // Hidden coin images that fly on the panel while coins are counted.
  engine::Ref<engine::SceneObject> coinStore;
  engine::Ref<engine::SceneObject> watchVideoBtn;
  // The truck-reward notice and its dismiss button (no truck is unlocked by level progress,
  // so the sequence never raises it).
  engine::Ref<engine::SceneObject> truckRewardBg;
  engine::Ref<engine::Text> rewardtext;
  engine::Ref<engine::SceneObject> claimBtn;
  engine::Ref<engine::SceneObject> coinimg;

  // The rewarded video was watched to the end: count the level's reward in once more.
  void WatchVideoBtn();
  // Dismisses the truck-reward notice.
  void RewardClaimBtn();

  // Seconds between the ticks of the coin, total and double counts, and of the bonus count.
  static constexpr float kCoinTick = 0.05f;
  static constexpr float kBonusTick = 0.1f;
  static constexpr int kBonusStep = 50;
  static constexpr int kTotalTicks = 25;  // the balance count-up's length

 protected:
  void OnStart() override;

 private:
  engine::Routine CoinCount();
  engine::Routine BonusCount();
  engine::Routine TotalCount();
  engine::Routine DoubleCount();
  void ShowWayOn(bool restart);
  static void Show(const engine::Ref<engine::SceneObject>& object, bool shown);
  static void SetLabel(const engine::Ref<engine::Text>& label, int value);

  int collectCount = 0;
  int bonusCount = 0;
  int totalCount = 0;
  int negativeCount = 0;
  int count = 0;
  float Counter = kCoinTick;
  int balanceBefore_ = 0;  // the balance shown when the panel opened, before the reward
  int levelCoins_ = 0;     // coins picked up in the level, read when the panel starts
  int doubleStep_ = 0;     // the double count's step
  bool sequenceDone_ = false;
  bool doubled_ = false;
};
