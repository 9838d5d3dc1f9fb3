// The garage: the selector's slots and wrap-around, buying, the video unlock, and the buttons
// refreshed whenever the garage is shown.
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "core/VehicleController.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"

namespace menus_testing {
namespace {

// Drives the garage through the menu's own buttons and compares three things after each action:
// what is drawn, what the garage object holds and what is stored. A test first sets the stored
// truck, locks or coins it needs, then loads the menu and opens the garage from it. Slots and
// ShownModel read the scene rather than the garage's own index, so a selector or model out of step
// with truckOnShow is noticed.
class GarageTest : public MenuSceneFixture {
 protected:
  // Needs the main menu on show, since it goes through its button. The check is EXPECT because a
  // fatal ASSERT cannot be used in a function that returns a value.
  VehicleSelection& OpenGarage() {
    EXPECT_TRUE(Click("GarageBtn"));
    return *engine::FindObjectOfType<VehicleSelection>();
  }
  // A failed ASSERT here ends only this helper; the calling test carries on.
  void LeaveAndReturn() {
    ASSERT_TRUE(Click("BackBtn"));
    ASSERT_TRUE(Click("GarageBtn"));
  }
  // Truck ids of the selector's buttons, slot by slot (slots are told apart by x).
  static std::vector<int> Slots(const VehicleSelection& garage) {
    std::vector<int> slots;
    // Slots are the outer loop so the result follows slot order: {1, 2, 3, 0} means truck 1 sits
    // in the first slot. A button standing on no slot is left out, which shortens the list and
    // fails the comparison.
    for (const engine::Vec2& slot : garage.vehicleBtnPositions)
      for (size_t id = 0; id < garage.vehicleSelectBtns.size(); ++id) {
        auto* rect =
            garage.vehicleSelectBtns[id]->gameObject()->GetComponent<engine::RectTransform>();
        if (rect->anchoredPosition == slot) slots.push_back(static_cast<int>(id));
      }
    return slots;
  }
  // Returns -1 when no model is active. With several active it records a failure and returns the
  // highest id.
  static int ShownModel(const VehicleSelection& garage) {
    int shown = -1;
    for (size_t id = 0; id < garage.vehicles.size(); ++id)
      if (garage.vehicles[id]->gameObject()->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one truck at a time";
        shown = static_cast<int>(id);
      }
    return shown;
  }
};

TEST_F(GarageTest, AFreshInstallOwnsAndSelectsTruckZero) {
  LoadMenu();
  VehicleSelection& garage = OpenGarage();
  EXPECT_TRUE(VehicleController::IsVehicleUnlock(0));
  EXPECT_FALSE(VehicleController::IsVehicleUnlock(1));
  EXPECT_EQ(VehicleController::GetCurrentVehicleId(), 0);
  EXPECT_EQ(Slots(garage), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(TextOf("price"), "owned");
  EXPECT_TRUE(Shown("NextBtn"));
  EXPECT_FALSE(Shown("buyBtn"));
  EXPECT_FALSE(Shown("lockImg"));
  EXPECT_FALSE(garage.vehicleSelectBtns[0]->gameObject()->GetChild(2)->activeSelf());
  EXPECT_TRUE(garage.vehicleSelectBtns[1]->gameObject()->GetChild(2)->activeSelf());
}

TEST_F(GarageTest, ArrowsWrapAroundAndTurnTheSelector) {
  struct Case {
    int from;
    const char* arrow;
    int shown;
    std::vector<int> slots;
  };
  // The first slot is the truck shown. After a right turn the ids rise from it and wrap (3 to 0),
  // after a left turn they fall, so truck 0 gives {0, 1, 2, 3} one way and {0, 3, 2, 1} the other.
  const Case cases[] = {{0, "RightBtn", 1, {1, 2, 3, 0}},
                        {1, "LeftBtn", 0, {0, 3, 2, 1}},
                        {3, "RightBtn", 0, {0, 1, 2, 3}},
                        {0, "LeftBtn", 3, {3, 2, 1, 0}},
                        {2, "LeftBtn", 1, {1, 0, 3, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.arrow);
    // Stored before the menu loads, so that the garage opens on this truck and the arrow starts
    // from it.
    VehicleController::SetVehicleUnlock(c.from);
    VehicleController::SetCurrentVehicleId(c.from);
    LoadMenu();
    VehicleSelection& garage = OpenGarage();
    ASSERT_TRUE(Click(c.arrow));
    EXPECT_EQ(garage.truckOnShow(), c.shown);
    EXPECT_EQ(ShownModel(garage), c.shown);
    EXPECT_EQ(Slots(garage), c.slots);
    EXPECT_EQ(VehicleController::GetCurrentVehicleId(), c.from) << "browsing selects nothing";
  }
}

TEST_F(GarageTest, BuyingTakesExactlyThePriceAndOneCoinShortOpensTheCoinsPanel) {
  LoadMenu();
  VehicleSelection& garage = OpenGarage();
  ASSERT_TRUE(Click("RightBtn"));
  const int price = garage.vehicles[1]->price;
  // The steps below need a positive price: at 0 there would be no balance that is one coin short.
  ASSERT_GT(price, 0);
  EXPECT_EQ(TextOf("price"), std::to_string(price));
  EXPECT_TRUE(Shown("lockImg"));

  // The balance starts at 0, so this leaves exactly one coin too few; the single coin added later
  // makes the price exact and the purchase ends at 0.
  CurrencyController::Instance->AddCoins(price - 1);
  ASSERT_TRUE(Click("BuyBtn"));
  EXPECT_TRUE(Shown("coinShopPanel"));
  EXPECT_EQ(StoredKeys::Coins.Get(), price - 1);
  EXPECT_FALSE(VehicleController::IsVehicleUnlock(1));
  EXPECT_EQ(VehicleController::GetCurrentVehicleId(), 0);
  UIViewController::Instance->CloseViews(Views::CoinsShop);

  CurrencyController::Instance->AddCoins(1);
  ASSERT_TRUE(Click("BuyBtn"));
  EXPECT_EQ(StoredKeys::Coins.Get(), 0);
  EXPECT_TRUE(VehicleController::IsVehicleUnlock(1));
  EXPECT_EQ(VehicleController::GetCurrentVehicleId(), 1);
  EXPECT_TRUE(Shown("NextBtn"));
  EXPECT_FALSE(Shown("buyBtn"));
  EXPECT_EQ(garage.coinsText->text, "0");
  EXPECT_EQ(TextOf("price"), "owned");
  EXPECT_FALSE(Shown("lockImg"));

  // Bought and back at the main menu: the showcase shows the new truck, the balance what is left.
  ASSERT_TRUE(Click("BackBtn"));
  auto* menu = engine::FindObjectOfType<MainMenu>();
  EXPECT_EQ(menu->coinsText->text, "0");
  EXPECT_TRUE(menu->trucks[1]->activeSelf());
  EXPECT_FALSE(menu->trucks[0]->activeSelf());
}

TEST_F(GarageTest, AnOwnedTruckIsNeverChargedAgainAndALockedOneNeverSelected) {
  LoadMenu();
  VehicleSelection& garage = OpenGarage();
  CurrencyController::Instance->AddCoins(10000);
  // Called directly because the buy button is hidden for an owned truck; this reaches the method's
  // own refusal.
  garage.BuyBtn();  // truck 0, owned
  EXPECT_EQ(StoredKeys::Coins.Get(), 10000);
  ASSERT_TRUE(Click("RightBtn"));
  garage.NextBtn();  // truck 1, locked: the drive button is hidden, and refuses if reached
  EXPECT_EQ(VehicleController::GetCurrentVehicleId(), 0);
  EXPECT_TRUE(Shown("vehicleSelection"));
}

TEST_F(GarageTest, ReturningToTheGarageShowsTheOwnedTruckWithDriveNotBuy) {
  LoadMenu();
  VehicleSelection& garage = OpenGarage();
  ASSERT_TRUE(Click("RightBtn"));  // onto a locked truck
  EXPECT_TRUE(Shown("buyBtn"));
  CurrencyController::Instance->AddCoins(350);  // a daily prize while away
  // The garage was left on locked truck 1. Coming back must return to the selected truck 0 and
  // read the balance again, not keep the earlier view.
  LeaveAndReturn();
  EXPECT_EQ(garage.coinsText->text, "350");
  EXPECT_TRUE(Shown("NextBtn"));
  EXPECT_FALSE(Shown("buyBtn"));
  EXPECT_FALSE(Shown("lockImg"));
  EXPECT_EQ(TextOf("price"), "owned");
}

TEST_F(GarageTest, TheFourthVideoUnlocksAndSelectsTheTruckOnShow) {
  LoadMenu();
  VehicleSelection& garage = OpenGarage();
  ASSERT_TRUE(Click("RightBtn"));
  garage.WatchVideoBtn();
  ASSERT_TRUE(Click("RightBtn"));  // the counter is the garage's, not the truck's
  // Starts at 2 because the first video was watched with truck 1 on show; the fourth then unlocks
  // truck 2, not truck 1.
  for (int i = 2; i <= 3; ++i) {
    garage.WatchVideoBtn();
    EXPECT_EQ(TextOf("watchedVideosText"), std::to_string(i) + "/4");
  }
  EXPECT_FALSE(VehicleController::IsVehicleUnlock(2));
  garage.WatchVideoBtn();
  EXPECT_EQ(TextOf("watchedVideosText"), "4/4");
  EXPECT_TRUE(VehicleController::IsVehicleUnlock(2));
  EXPECT_FALSE(VehicleController::IsVehicleUnlock(1));
  EXPECT_EQ(VehicleController::GetCurrentVehicleId(), 2);
  // The stored counter is already back at 0 while the label still reads 4/4, so the next video
  // shows 1/4, even though this truck is now owned.
  EXPECT_EQ(StoredKeys::WatchedVideos.Get(), 0);
  EXPECT_TRUE(Shown("NextBtn"));
  EXPECT_EQ(TextOf("price"), "owned");
  garage.WatchVideoBtn();
  EXPECT_EQ(TextOf("watchedVideosText"), "1/4");
}

TEST_F(GarageTest, AStoredTruckOutOfRangeShowsTruckZeroWithOneError) {
  VehicleController::SetVehicleUnlock(0);
  StoredKeys::Vehicle.Set(7);
  // Taken before loading, so errors logged while the menu is built are counted.
  auto seqAtLoad = engine::Log::Capture().NextSeq();
  LoadMenu();
  EXPECT_TRUE(engine::FindObjectOfType<MainMenu>()->trucks[0]->activeSelf());
  int loadErrors = 0;
  for (const auto& line : LinesSince(seqAtLoad))
    loadErrors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(loadErrors, 1);
  // A fresh mark separates the two counts: the main menu and the garage each report the bad id
  // once. Any other error logged in either span would fail the test too.
  const auto seq = engine::Log::Capture().NextSeq();
  VehicleSelection& garage = OpenGarage();
  EXPECT_EQ(garage.truckOnShow(), 0);
  EXPECT_EQ(ShownModel(garage), 0);
  int errors = 0;
  for (auto& line : LinesSince(seq)) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(StoredKeys::Vehicle.Get(), 7) << "showing changes no stored key";
}

}  // namespace
}  // namespace menus_testing
