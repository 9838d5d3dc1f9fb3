#pragma once
// The daily and timed rewards service: a ladder of daily prizes (one claim per calendar day)
// and timed prizes (one each time a countdown has run out), each with its claim notification,
// its reward lookup and its panel. The service keeps its own claim records in the stored
// settings and reads the time from a clock that tests can set.
//
// Daily ladder: the first claim pays day 0; each later claim pays the next day, on a later
// calendar day than the last claim. A calendar day without a claim in between starts the
// ladder again at day 0, and after the last day it starts again too. A claim is only made
// while someone is registered to pay it: with no handler the claim is refused and not recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Picture.h"
#include "platform/engine/ui/Text.h"

namespace rewards {

// One prize: its name (a currency word), its amount and its picture.
struct Reward {
  std::string unit;
  std::int32_t reward = 0;
  std::shared_ptr<const engine::Picture> sprite;
};

// Seconds since 1970 (UTC), as the services read it: the system clock unless set.
class Clock {
 public:
  static std::int64_t Now();
  static void Set(std::function<std::int64_t()> now);  // empty: the system clock again
};

class DailyRewards {
 public:
  // The shared daily service (instance number 0).
  static DailyRewards& GetInstance(int instance = 0);

  // Handlers get the index of the claimed day.
  engine::Callbacks<int> onClaimPrize;

  // The prizes, one per day of the ladder (scene data); replaces the ladder's table only.
  void SetPrizes(std::vector<Reward> prizes);
  int dayCount() const { return static_cast<int>(prizes_.size()); }
  // The prize of `day`; an empty record outside the table.
  Reward GetReward(int day) const;
  // The day the next claim pays.
  int nextDay() const;
  bool CanClaim() const;
  // Claims today's prize: records it and tells the handlers. False (nothing recorded) when
  // nothing is due or no handler is registered.
  bool ClaimPrize();

 private:
  std::vector<Reward> prizes_;
};

class TimedRewards {
 public:
  static TimedRewards& GetInstance(int instance = 0);

  // Handlers get the index of the claimed prize.
  engine::Callbacks<int> onClaimPrize;

  // The prizes in turn, and the countdown between two claims.
  void SetPrizes(std::vector<Reward> prizes, std::int64_t countdownSeconds);
  Reward GetReward(int index) const;
  int nextPrize() const;
  // Seconds until a prize is ready; 0 when one is.
  std::int64_t SecondsToReady() const;
  bool CanClaim() const { return SecondsToReady() == 0; }
  bool ClaimPrize();

 private:
  std::vector<Reward> prizes_;
  std::int64_t countdown_ = 3600;
};

// The texts of the service's panels.
std::string ClaimNotice(const Reward& reward);  // "You got {0} {1}!" or "You got {0}!"
std::string DayCaption(int day);                // "Day {0}", counting from 1

// The daily rewards panel: the days with their prizes, the claim control and the notice of
// the last claim. Refreshes itself while shown.
class DailyRewardsPanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> dayTexts;     // "Day 1"...
  std::vector<engine::Ref<engine::Text>> amountTexts;  // each day's prize
  std::vector<engine::Ref<engine::Image>> dayFaces;    // lit for claimed and due days
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::SceneObject> notice;
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::Image> noticeImage;
  engine::Color claimedColor{0.2f, 0.6f, 0.3f, 1}, dueColor{0.98f, 0.6f, 0.13f, 1},
      laterColor{0.2f, 0.24f, 0.33f, 1};
  engine::Callbacks<> onButtonSound;  // the game's click, played on a claim

  void Claim();

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Refresh();
};

class TimedRewardsPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> statusText;  // "Reward Ready!" or the time left
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::SceneObject> notice;
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::Image> noticeImage;
  engine::Callbacks<> onButtonSound;

  void Claim();

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Refresh();
};

}  // namespace rewards
