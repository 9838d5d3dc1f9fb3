// The level-complete reward sequence: its figures, the unlock rule and the restart button, the
// double reward, and that no counting loop stalls.
#include "GameUiFixture.h"
#include "gameplay/GameManager.h"
#include "menus/LevelComplete.h"

namespace gameplay_ui_testing {
namespace {

class LevelCompleteTest : public GameUiFixture {
 protected:
  void TearDown() override {
    GameUiFixture::TearDown();
    GameManager::Instance.reset();
  }
  // The control scene with a level director holding the level bonus table (its object stays
  // inactive: only the table is read).
  void BuildControlScene() override {
    BuildGameUi(lines);
    engine::SceneObject* object = engine::CreateObject("GameManager");
    object->SetActive(false);
    auto* director = object->AddComponent<GameManager>();
    director->levelReward = levelReward;
    GameManager::Instance = director;
  }

  // Wins `level` with `coins` picked up, balance `balance` and `unlocked` levels open, then
  // shows the panel; the total label's distinct values are recorded until `seconds` passed.
  LevelComplete* Win(int level, int coins, int balance, int unlocked, double seconds = 6.0) {
    StoredKeys::Coins.Set(balance);
    StoredKeys::UnlockedLevel.Set(unlocked);
    GameUIController* ui = LoadUi(level);
    ui->coinsCount = coins;
    ui->OpenViews(Views::LevelComplete);
    totals.clear();
    Record(seconds);
    return Find("levelCompleteDialog")->GetComponent<LevelComplete>();
  }
  void Record(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
      Step(1);
      const std::string shown = Label("levelCompleteDialog/totalCoinsText");
      if (totals.empty() || totals.back() != std::stoi(shown)) totals.push_back(std::stoi(shown));
    }
  }
  static bool Shown(const char* child) {
    return Active(std::string("levelCompleteDialog/") + child);
  }

  std::vector<int> levelReward = std::vector<int>(20, 100);
  std::vector<int> totals;  // distinct values of the total label, in order
};

TEST_F(LevelCompleteTest, CountsCoinsBonusAndBalanceThenPaysAndOffersTheWayOn) {
  Sound().SetMusicVolume(0.2f);
  Win(3, 7, 1000, 3);
  EXPECT_EQ(Label("levelCompleteDialog/coinCollectText"), "7");
  EXPECT_EQ(Label("levelCompleteDialog/earningText"), "0");
  EXPECT_EQ(Label("levelCompleteDialog/levelBonusText"), "100");
  // From the balance the label jumps to 1083 and counts to 1107 one by one.
  std::vector<int> expected{1000};
  for (int v = 1083; v <= 1107; ++v) expected.push_back(v);
  EXPECT_EQ(totals, expected);
  EXPECT_EQ(StoredKeys::Coins.Get(), 1107);
  for (const char* star : {"levelStar0", "levelStar1", "levelStar2"}) EXPECT_TRUE(Shown(star));
  EXPECT_TRUE(Shown("HomeBtn"));
  EXPECT_TRUE(Shown("NextBtn"));
  EXPECT_TRUE(Shown("WatchVideoBtn"));
  EXPECT_FALSE(Shown("RestartBtn"));  // "UnlockedLevel" is 4
  EXPECT_FALSE(Shown("truckRewardBg"));
  // 7 coins, 2 bonus steps, 25 balance steps; then three badges, and the menu music at full.
  EXPECT_EQ(Starts(Sound().coinCollectSFX), 7 + 2 + 25);
  EXPECT_EQ(Starts(Sound().winningBadge), 3);
  EXPECT_EQ(Sound().musicSource->clip(), Sound().bgMusic);
  EXPECT_EQ(Sound().musicSource->volume(), 1.0f);
  // Every flying coin went back to the panel's store, hidden.
  engine::SceneObject* store = Find("levelCompleteDialog/coinStore");
  EXPECT_EQ(store->childCount(), 10);
  for (auto* coin : store->children()) EXPECT_FALSE(coin->activeSelf());
}

struct BonusCase {
  int coins, reward, balance;
  const char* bonusLabel;  // "-": left as the scene set it
  int credited;
};

TEST_F(LevelCompleteTest, BonusIsCountedInStepsOfFiftyAndPaidWithTheCoins) {
  const BonusCase cases[] = {
      {7, 100, 1000, "100", 107},
      {0, 120, 0, "150", 150},
      {3, 0, 50, "-", 3},
      {2, -40, 10, "-", 2},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE("bonus " + std::to_string(c.reward));
    levelReward[0] = c.reward;
    StoredKeys::Coins.Set(c.balance);
    GameUIController* ui = LoadUi(1);
    Find("levelCompleteDialog/levelBonusText")->GetComponent<engine::Text>()->text = "-";
    ui->coinsCount = c.coins;
    ui->OpenViews(Views::LevelComplete);
    totals.clear();
    Record(5.0);
    EXPECT_EQ(Label("levelCompleteDialog/levelBonusText"), c.bonusLabel);
    EXPECT_EQ(StoredKeys::Coins.Get(), c.balance + c.credited);
    EXPECT_EQ(totals.back(), c.balance + c.credited);
    // The balance shown never drops below the one shown before the count.
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
    EXPECT_TRUE(Shown("NextBtn"));
  }
}

// Played straight in on a fresh install (no "Level", no "UnlockedLevel"): level 1 is the level
// played and the highest open one, so winning it opens level 2, and level 2 then opens 3.
TEST_F(LevelCompleteTest, AFreshInstallStartedInALevelOpensTheNextOnEachWin) {
  engine::Prefs::DeleteKey("UnlockedLevel");
  GameUIController* ui = LoadUi(1);
  engine::Prefs::DeleteKey("Level");
  ui->coinsCount = 1;
  ui->OpenViews(Views::LevelComplete);
  Record(5.0);
  EXPECT_EQ(StoredKeys::UnlockedLevel.Get(), 2);
}

struct UnlockCase {
  int level, unlocked, unlockedAfter;
  bool restartShown;
};

TEST_F(LevelCompleteTest, WinningTheHighestOpenLevelOpensTheNextAndSixShowsRestart) {
  const UnlockCase cases[] = {
      {5, 5, 6, true}, {4, 4, 5, false}, {3, 5, 5, false}, {2, 8, 8, true}, {20, 20, 21, true},
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.unlocked));
    Win(c.level, 1, 0, c.unlocked, 5.0);
    EXPECT_EQ(StoredKeys::UnlockedLevel.Get(), c.unlockedAfter);
    EXPECT_TRUE(Shown("NextBtn"));
    EXPECT_EQ(Shown("RestartBtn"), c.restartShown);
  }
}

struct DoubleCase {
  int coins, reward, balance;
};

TEST_F(LevelCompleteTest, DoubleRewardPaysTheLevelRewardAgainAndEndsOnTheStoredBalance) {
  const DoubleCase cases[] = {
      {7, 100, 1000},  // E = 107
      {1, 0, 0},       // E = 1: a fifth of the doubled total would be 0
      {2, 0, 0},       // E = 2
      {0, 0, 0},       // nothing to double
      {4, 0, 100000},  // E small against the balance
  };
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins) + " balance " + std::to_string(c.balance));
    levelReward[0] = c.reward;
    LevelComplete* panel = Win(1, c.coins, c.balance, 9, 5.0);
    const int reward = c.coins + (c.reward + 49) / 50 * 50;
    ASSERT_EQ(StoredKeys::Coins.Get(), c.balance + reward);
    panel->WatchVideoBtn();
    for (const char* button : {"WatchVideoBtn", "HomeBtn", "NextBtn", "RestartBtn"})
      EXPECT_FALSE(Shown(button)) << button;
    Record(1.0);  // at most five steps of 0.05 s, and one more to finish
    EXPECT_EQ(StoredKeys::Coins.Get(), c.balance + 2 * reward);
    EXPECT_EQ(totals.back(), c.balance + 2 * reward);
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
    EXPECT_TRUE(Shown("HomeBtn"));
    EXPECT_TRUE(Shown("NextBtn"));
    EXPECT_TRUE(Shown("RestartBtn"));  // regardless of the unlocked level
    EXPECT_FALSE(Shown("WatchVideoBtn"));
    // Only once per panel.
    panel->WatchVideoBtn();
    Record(1.0);
    EXPECT_EQ(StoredKeys::Coins.Get(), c.balance + 2 * reward);
  }
}

TEST_F(LevelCompleteTest, DoubleRewardBeforeTheRewardIsPaidIsRefused) {
  StoredKeys::Coins.Set(500);
  GameUIController* ui = LoadUi(1);
  ui->coinsCount = 3;
  ui->OpenViews(Views::LevelComplete);
  Step(1);
  Find("levelCompleteDialog")->GetComponent<LevelComplete>()->WatchVideoBtn();
  Record(6.0);
  EXPECT_EQ(StoredKeys::Coins.Get(), 603);
  EXPECT_TRUE(Shown("WatchVideoBtn"));
}

}  // namespace
}  // namespace gameplay_ui_testing
