// Daily and timed prizes through the menu's daily rewards panel, on a clock the test sets, and
// the coins panel's rewarded video.
#include <gtest/gtest.h>

#include <climits>

#include "MenuSceneFixture.h"
#include "menus/CoinShop.h"
#include "menus/MainMenu.h"
#include "platform/rewards/Rewards.h"
#include "remote/FirebaseHandler.h"

namespace menus_testing {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;
// A weekday at noon, local time: whole days later stay on later calendar days.
std::int64_t Noon() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 5;
  t.tm_mday = 10;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

class RewardsTest : public MenuSceneFixture {
 protected:
  RewardsTest() {
    now = Noon();
    rewards::Clock::Set([this] { return now; });
  }
  ~RewardsTest() override { rewards::Clock::Set({}); }
  void OpenDaily() {
    ASSERT_TRUE(Click("DailyReward"));
    Frames(1);
  }
  int Balance() const { return StoredKeys::Coins.Get(); }
  std::int64_t now = 0;
};

TEST_F(RewardsTest, ADailyClaimPaysOncePerDayAndUpdatesBothBalances) {
  LoadMenu();
  OpenDaily();
  EXPECT_EQ(TextOf("statusText"), "You can claim your reward!");
  ASSERT_TRUE(Click("ClaimDaily"));
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(engine::FindObject("dailyRewardPanel")
                ->FindChild("panel/balance/coinsText")
                ->GetComponent<engine::Text>()
                ->text,
            "100");
  EXPECT_EQ(engine::FindObjectOfType<MainMenu>()->coinsText->text, "100");
  EXPECT_TRUE(Shown("notice"));
  EXPECT_EQ(TextOf("noticeText"), "You got 100 Coins!");
  EXPECT_EQ(StoredKeys::MY_REWARD_KEY.Get(), 100) << "the integration adds to its total";

  // The same day again: nothing to claim, nothing paid.
  Frames(1);
  EXPECT_FALSE(Click("ClaimDaily"));
  EXPECT_FALSE(rewards::DailyRewards::GetInstance().ClaimPrize());
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(TextOf("statusText").rfind("Next reward in ", 0), 0u);

  struct Next {
    std::int64_t after;  // since the previous claim
    int pays;
  };
  // The next day pays the next prize; a day without a claim starts the ladder again.
  const Next ladder[] = {{kDay, 150}, {kDay, 200}, {2 * kDay, 100}, {kDay, 150}};
  int expected = 100;
  for (const Next& next : ladder) {
    now += next.after;
    Frames(1);
    ASSERT_TRUE(Click("ClaimDaily"));
    expected += next.pays;
    EXPECT_EQ(Balance(), expected);
  }
}

TEST_F(RewardsTest, AClaimWithNobodyToPayItIsNotRecorded) {
  LoadMenu();  // the paying components are on the hidden panel: disabled
  rewards::DailyRewards& daily = rewards::DailyRewards::GetInstance();
  EXPECT_TRUE(daily.onClaimPrize.empty());
  EXPECT_FALSE(daily.ClaimPrize());
  EXPECT_TRUE(daily.CanClaim());
  EXPECT_EQ(Balance(), 0);
  OpenDaily();
  ASSERT_TRUE(Click("ClaimDaily"));
  EXPECT_EQ(Balance(), 100) << "the prize still due is the first day's";
}

TEST_F(RewardsTest, TheRewardTotalSaturatesAndTimedPrizesPayCoinsOnTheirCountdown) {
  StoredKeys::MY_REWARD_KEY.Set(INT_MAX - 10);
  LoadMenu();
  OpenDaily();
  EXPECT_EQ(TextOf("timedStatus"), "Reward Ready!");
  ASSERT_TRUE(Click("ClaimTimed"));
  EXPECT_EQ(Balance(), 50);
  EXPECT_EQ(StoredKeys::MY_REWARD_KEY.Get(), INT_MAX);
  Frames(1);
  EXPECT_EQ(TextOf("timedStatus"), "02:00:00");
  EXPECT_FALSE(Click("ClaimTimed"));
  now += 2 * 60 * 60;
  Frames(1);
  EXPECT_EQ(TextOf("timedStatus"), "Reward Ready!");
  ASSERT_TRUE(Click("ClaimTimed"));
  EXPECT_EQ(Balance(), 125);
}

TEST_F(RewardsTest, TwoVideosOnTheCoinsPanelPayFourHundred) {
  LoadMenu();
  engine::SceneObject* sender = engine::CreateObject("FirebaseHandler");
  FirebaseHandler::instance = sender->AddComponent<FirebaseHandler>();
  ASSERT_TRUE(Click("CoinsPlusBtn"));
  auto* shop = engine::FindObjectOfType<CoinShop>();
  const auto seq = engine::Log::Capture().NextSeq();
  shop->WatchVideoToEarn();
  shop->WatchVideoToEarn();
  EXPECT_EQ(Balance(), 400);
  EXPECT_EQ(shop->coinsText->text, "400");
  int events = 0;
  for (auto& line : LinesSince(seq)) events += line.text == "RewardVideotoEarn200Coin";
  EXPECT_EQ(events, 2);
  FirebaseHandler::instance.reset();
}

}  // namespace
}  // namespace menus_testing
