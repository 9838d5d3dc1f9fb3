/*
 * Checks how coins, the selected vehicle and the unlock flags are kept in the preferences, and
 * which defaults apply while a key is absent. The controllers write through to the store, so tests
 * seed a key and read it back through a controller, or the other way round. StoredKeys lists each
 * key with its type and default, and is compared with a list written out here. The coin tests also
 * follow two static slots, the main menu's view and the first controller, as scene loads and
 * destruction empty them.
 */
#include <climits>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/CoinBalanceView.h"
#include "core/CurrencyController.h"
#include "core/StoredKeys.h"
#include "core/VehicleController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

namespace core_testing {
namespace {

using engine::Prefs;

class ProgressStoreTest : public CoreFixture {
 protected:
  // Built with the fixture, so in each test this controller is the first to claim
  // CurrencyController::Instance.
  CurrencyController* coins = engine::CreateObject("Coins")->AddComponent<CurrencyController>();
};

TEST_F(ProgressStoreTest, FreshInstallReadsTheTableDefaults) {
  EXPECT_EQ(coins->TotalCoins(), 0);
  EXPECT_EQ(VehicleController::GetCurrentVehicleId(), 0);
  for (int id = 0; id < StoredKeys::kVehicleCount; ++id)
    EXPECT_FALSE(VehicleController::IsVehicleUnlock(id)) << id;
  // Every key of the table reads its own default when absent, through its typed accessor.
  for (const StoredKeys::Entry& key : StoredKeys::All()) {
    EXPECT_FALSE(Prefs::HasKey(key.name)) << key.name;
    switch (key.type) {
      case engine::StoreType::Int: {
        // The parking aids are on for a new player; every other number starts at 0.
        const bool aid = key.name == "ParkingSensors" || key.name == "DistanceReadout";
        EXPECT_EQ(Prefs::GetInt(key.name, std::get<int32_t>(key.absent)), aid ? 1 : 0) << key.name;
        break;
      }
      case engine::StoreType::Float:
        EXPECT_EQ(Prefs::GetFloat(key.name, std::get<float>(key.absent)), 1.0f) << key.name;
        break;
      case engine::StoreType::String:
        EXPECT_EQ(Prefs::GetString(key.name, std::get<std::string>(key.absent)), "") << key.name;
        break;
    }
  }
  EXPECT_EQ(StoredKeys::MusicVol.Get(), 1.0f);
  EXPECT_EQ(StoredKeys::SFXVolume.Get(), 1.0f);
  // Still absent after the reads above: reading a default does not write it to the store.
  EXPECT_FALSE(StoredKeys::Privacy.Exists());
}

TEST_F(ProgressStoreTest, TableNamesEveryKeyOnceWithItsType) {
  // Compared as a sequence, so order counts as well as content. A key that is added, moved or
  // given another type has to be changed here too. "MusicVolume" and "MusicVol" are two separate
  // keys, as are "SFXVolume" and "SfxVol".
  std::vector<std::pair<std::string, engine::StoreType>> expected = {
      {"Coins", engine::StoreType::Int},           {"Level", engine::StoreType::Int},
      {"UnlockedLevel", engine::StoreType::Int},   {"Vehicle", engine::StoreType::Int},
      {"Vehicle0", engine::StoreType::String},     {"Vehicle1", engine::StoreType::String},
      {"Vehicle2", engine::StoreType::String},     {"Vehicle3", engine::StoreType::String},
      {"WatchedVideos", engine::StoreType::Int},   {"MusicVolume", engine::StoreType::Float},
      {"SFXVolume", engine::StoreType::Float},     {"MusicVol", engine::StoreType::Float},
      {"SfxVol", engine::StoreType::Float},        {"Controls", engine::StoreType::String},
      {"DriveSide", engine::StoreType::String},    {"Privacy", engine::StoreType::String},
      {"MY_REWARD_KEY", engine::StoreType::Int},   {"ParkingSensors", engine::StoreType::Int},
      {"DistanceReadout", engine::StoreType::Int},
  };
  std::vector<std::pair<std::string, engine::StoreType>> actual;
  for (const auto& e : StoredKeys::All()) actual.emplace_back(e.name, e.type);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(StoredKeys::Find("Currency"), nullptr);
}

TEST_F(ProgressStoreTest, SelectionAndUnlockFlagsAreSeparateKeys) {
  // Selecting needs no unlock: vehicle 2 becomes current while its flag stays unset, and unlocking
  // 1 afterwards does not move the selection.
  VehicleController::SetCurrentVehicleId(2);
  EXPECT_FALSE(VehicleController::IsVehicleUnlock(2));
  VehicleController::SetVehicleUnlock(1);
  EXPECT_EQ(VehicleController::GetCurrentVehicleId(), 2);
  EXPECT_TRUE(VehicleController::IsVehicleUnlock(1));
  EXPECT_FALSE(VehicleController::IsVehicleUnlock(2));
  EXPECT_EQ(Prefs::GetString("Vehicle1"), "true");
}

TEST_F(ProgressStoreTest, OnlyExactlyTrueUnlocks) {
  struct Case {
    const char* stored;
    bool unlocked;
  };
  // The whole text is compared with case, so a capital letter or one trailing blank is enough to
  // keep the vehicle locked.
  for (const Case& c : {Case{"true", true}, Case{"True", false}, Case{"TRUE", false},
                        Case{"1", false}, Case{"true ", false}, Case{"", false}}) {
    Prefs::SetString("Vehicle3", c.stored);
    EXPECT_EQ(VehicleController::IsVehicleUnlock(3), c.unlocked) << '"' << c.stored << '"';
  }
  Prefs::SetInt("Vehicle3", 1);  // a number under the key is not the text "true"
  EXPECT_FALSE(VehicleController::IsVehicleUnlock(3));
}

// Stands in for the main menu's coin label.
class CoinLabel : public CoinBalanceView {
 public:
  // Reads the total back through the controller, so AddCoins must store the new sum before it
  // refreshes the view. From 0, adding 30 has to show 30; a refresh made too early would record 0.
  void UpdateGameCoins() override { shown.push_back(CurrencyController::Instance->TotalCoins()); }
  std::vector<int> shown;

 protected:
  void OnCreate() override { mainMenu = this; }
};

TEST_F(ProgressStoreTest, AddCoinsRefreshesTheMainMenuOnlyWhileItIsLoaded) {
  // Points into the label made by the latest menu load. Once "GamePlay" replaces that scene the
  // label is gone, so this must not be read until the menu is loaded again.
  std::vector<int>* shown = nullptr;
  engine::Scenes::Register("MainMenu", [&](engine::Scene&) {
    shown = &engine::CreateObject("Menu")->AddComponent<CoinLabel>()->shown;
  });
  engine::Scenes::Register("GamePlay", [](engine::Scene&) {});
  ASSERT_TRUE(world.LoadNow("MainMenu", engine::LoadMode::Single));
  coins->AddCoins(30);
  EXPECT_EQ(*shown, std::vector<int>{30});

  ASSERT_TRUE(world.LoadNow("GamePlay", engine::LoadMode::Single));
  EXPECT_FALSE(CoinBalanceView::mainMenu);  // the slot outlived its scene: it counts as empty
  coins->AddCoins(20);
  // The coins are stored even with no menu to refresh: 30 + 20 = 50.
  EXPECT_EQ(Prefs::GetInt("Coins"), 50);

  ASSERT_TRUE(world.LoadNow("MainMenu", engine::LoadMode::Single));
  EXPECT_TRUE(shown->empty());  // a fresh menu; nothing reached the old one
}

TEST_F(ProgressStoreTest, DeductMayGoNegativeButNeverWraps) {
  struct Case {
    int start;
    bool add;
    int count;
    int expected;
  };
  const Case cases[] = {
      {10, false, 25, -15},               // no cover check: the caller compares first
      {INT_MAX - 5, true, 10, INT_MAX},   // saturates instead of wrapping negative
      {INT_MIN + 5, false, 10, INT_MIN},  // saturates instead of wrapping positive
      {0, false, INT_MIN, INT_MAX},       // the negation of INT_MIN would overflow on its own
      {-10, true, INT_MIN, INT_MIN},
      {INT_MAX, true, -1, INT_MAX - 1},
  };
  for (const Case& c : cases) {
    // Written straight to the store, so each case starts from its exact value without passing
    // through the arithmetic under test.
    Prefs::SetInt("Coins", c.start);
    if (c.add)
      coins->AddCoins(c.count);
    else
      coins->DeductCoins(c.count);
    // INT_MAX - 5 plus 10 would pass the limit by 5 and is held at INT_MAX. Deducting INT_MIN from
    // 0 would give 2147483648, one more than an int holds, so it ends at INT_MAX too. Negative
    // counts are accepted: adding -1 to INT_MAX lowers it by one.
    EXPECT_EQ(coins->TotalCoins(), c.expected) << c.start << (c.add ? " + " : " - ") << c.count;
  }
}

TEST_F(ProgressStoreTest, FirstCoinServiceIsKeptAndEveryOneOutlivesSceneLoads) {
  CurrencyController* second = nullptr;
  engine::Scenes::Register("Other", [&](engine::Scene&) {
    second = engine::CreateObject("Coins2")->AddComponent<CurrencyController>();
  });
  ASSERT_TRUE(world.LoadNow("Other", engine::LoadMode::Single));
  // The second load replaces the scene but not the controller made by the first, so the count
  // below is the fixture's one plus two.
  ASSERT_TRUE(world.LoadNow("Other", engine::LoadMode::Single));
  EXPECT_EQ(CurrencyController::Instance.get(), coins);
  EXPECT_FALSE(coins->isDestroyed());
  EXPECT_FALSE(second->isDestroyed());
  EXPECT_EQ(engine::FindObjectsOfType<CurrencyController>().size(), 3u);  // one per load, all kept

  engine::Destroy(coins->gameObject());
  // Lets the destruction finish before the next controller is created. Two others are still alive,
  // yet the slot goes to the newcomer, because it is claimed at creation and not passed on to a
  // survivor.
  Frames(1);
  auto* next = engine::CreateObject("Coins3")->AddComponent<CurrencyController>();
  EXPECT_EQ(CurrencyController::Instance.get(), next);  // a dead slot counts as empty
}

}  // namespace
}  // namespace core_testing
