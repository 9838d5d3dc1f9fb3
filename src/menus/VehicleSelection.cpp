/*
 * Runs the garage screen: which truck model is visible, how the selector buttons are arranged, and
 * whether the buy or the drive button is offered. Opening the screen sets currentVehicle and count
 * to the same truck; the arrows then move only count, which buying, the video reward and driving
 * act on. Each of those paths ends its display work in CheckVehicleLockUnlock, which reads the
 * stored unlock state, so an unlock must be stored before that call. Browsing alone stores
 * nothing.
 */
#include "menus/VehicleSelection.h"

#include "core/CurrencyController.h"
#include "core/StoredKeys.h"
#include "core/VehicleController.h"
#include "menus/MenuActions.h"
#include "menus/TruckOnShow.h"
#include "menus/UIViewController.h"
#include "platform/engine/ui/RectTransform.h"

using truck_on_show::Wrap;

void VehicleSelection::OnEnable() {
  // 1. Truck 0 is everyone's from the start.
  if (!VehicleController::IsVehicleUnlock(0)) {
    // Both writes happen only while truck 0 is still locked, so a later visit does not overwrite
    // the player's own choice.
    VehicleController::SetVehicleUnlock(0);
    VehicleController::SetCurrentVehicleId(0);
  }
  // 2. The selector's slots are where its buttons stand the first time.
  if (i == 0) {
    // Taken once only, because PlaceSelector moves the buttons afterwards; a second reading would
    // record the turned arrangement as the slots. A missing button leaves its slot at (0, 0).
    vehicleBtnPositions.assign(vehicleSelectBtns.size(), engine::Vec2{0, 0});
    for (size_t b = 0; b < vehicleSelectBtns.size(); ++b)
      if (vehicleSelectBtns[b])
        if (auto* rect = vehicleSelectBtns[b]->gameObject()->GetComponent<engine::RectTransform>())
          vehicleBtnPositions[b] = rect->anchoredPosition;
    i = 1;
  }
  // 3. to 5.
  currentVehicle = count = truck_on_show::Selected(N(), true);
  // Must come before CheckVehicleLockUnlock: it hides the lock image and writes the price whether
  // or not the truck is owned, and the later call corrects both.
  ActivateCurrentVehicle();
  SetVehicleSelectButtons();
  // The buy and drive buttons follow the truck on show, so an owned truck never shows Buy.
  CheckVehicleLockUnlock(count);
  if (watchedVideosText)
    watchedVideosText->text = std::to_string(StoredKeys::WatchedVideos.Get()) + "/4";
  // The balance as it is now (a daily prize or a level may have changed it since).
  if (coinsText) coinsText->text = std::to_string(CurrencyController::Instance->TotalCoins());
}

// An id out of range or an empty entry is ignored, so callers can pass an index unchecked.
void VehicleSelection::ShowModel(int id, bool shown) {
  if (id < 0 || id >= N() || !vehicles[id]) return;
  vehicles[id]->gameObject()->SetActive(shown);
  if (vehicles[id]->specifications) vehicles[id]->specifications->SetActive(shown);
}

void VehicleSelection::ActivateCurrentVehicle() {
  // Hides all models, not just one: the arrows may have left another truck visible on the last
  // visit.
  for (int id = 0; id < N(); ++id) ShowModel(id, false);
  ShowModel(currentVehicle, true);
  if (truckPrice && currentVehicle < N() && vehicles[currentVehicle])
    truckPrice->text = std::to_string(vehicles[currentVehicle]->price);
  if (lockImg) lockImg->SetActive(false);
}

// Slot k holds the button of truck (first + direction * k) mod N.
void VehicleSelection::PlaceSelector(int first, int direction) {
  // Only positions change; a button keeps its index, which is its truck's id, wherever it stands.
  const int buttons = static_cast<int>(vehicleSelectBtns.size());
  for (int k = 0; k < kSlots; ++k) {
    tempCount = Wrap(first + direction * k, buttons);
    if (tempCount >= buttons || k >= static_cast<int>(vehicleBtnPositions.size())) continue;
    if (!vehicleSelectBtns[tempCount]) continue;
    if (auto* rect =
            vehicleSelectBtns[tempCount]->gameObject()->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = vehicleBtnPositions[k];
  }
}

// Works one way only: nothing here puts the lock sign or the old picture back.
void VehicleSelection::MarkButtonUnlocked(int id) {
  if (id < 0 || id >= static_cast<int>(vehicleSelectBtns.size()) || !vehicleSelectBtns[id]) return;
  engine::Image& button = *vehicleSelectBtns[id];
  if (engine::SceneObject* lock = button.gameObject()->GetChild(2)) lock->SetActive(false);
  if (selectBtnSprite) button.picture = selectBtnSprite;
}

void VehicleSelection::SetVehicleSelectButtons() {
  PlaceSelector(currentVehicle, +1);
  for (int id = 0; id < kSlots; ++id)
    if (VehicleController::IsVehicleUnlock(id)) MarkButtonUnlocked(id);
}

void VehicleSelection::RightBtn() {
  menu_actions::PlayButton();
  ShowModel(count, false);
  count = count + 1 >= N() ? 0 : count + 1;
  // With four trucks and buttons, going right from truck 3 wraps count to 0, and slots 0 to 3 hold
  // buttons 0, 1, 2, 3.
  PlaceSelector(count, +1);
  ShowModel(count, true);
  CheckVehicleLockUnlock(count);
}

void VehicleSelection::LeftBtn() {
  menu_actions::PlayButton();
  ShowModel(count, false);
  count = count - 1 < 0 ? N() - 1 : count - 1;
  // The order runs backwards here: going left from truck 0 gives count 3, and slots 0 to 3 hold
  // buttons 3, 2, 1, 0. Reaching truck 3 with the right arrow gives 3, 0, 1, 2 instead.
  PlaceSelector(count, -1);
  ShowModel(count, true);
  CheckVehicleLockUnlock(count);
}

void VehicleSelection::CheckVehicleLockUnlock(int id) {
  const bool unlocked = VehicleController::IsVehicleUnlock(id);
  if (truckPrice)
    truckPrice->text = unlocked                              ? std::string("owned")
                       : id >= 0 && id < N() && vehicles[id] ? std::to_string(vehicles[id]->price)
                                                             : std::string();
  if (buyBtn) buyBtn->SetActive(!unlocked);
  if (nextBtn) nextBtn->SetActive(unlocked);
  if (lockImg) lockImg->SetActive(!unlocked);
  if (unlocked) MarkButtonUnlocked(id);
}

void VehicleSelection::BuyBtn() {
  menu_actions::PlayButton();
  if (count < 0 || count >= N() || !vehicles[count]) return;
  // An owned truck is never paid for twice.
  if (VehicleController::IsVehicleUnlock(count)) return CheckVehicleLockUnlock(count);
  const int price = vehicles[count]->price;
  // A balance equal to the price is enough. When it is short, the shop opens and nothing is
  // stored; the purchase does not resume by itself.
  if (CurrencyController::Instance->TotalCoins() < price) {
    UIViewController::Instance->OpenViews(Views::CoinsShop);
    return;
  }
  if (buyBtn) buyBtn->SetActive(false);
  if (lockImg) lockImg->SetActive(false);
  if (nextBtn) nextBtn->SetActive(true);
  MarkButtonUnlocked(count);
  VehicleController::SetVehicleUnlock(count);
  VehicleController::SetCurrentVehicleId(count);
  CurrencyController::Instance->DeductCoins(price);
  // Read again after the deduction, so the label shows the new balance.
  if (coinsText) coinsText->text = std::to_string(CurrencyController::Instance->TotalCoins());
  CheckVehicleLockUnlock(count);  // the price tag reads "owned", the lock goes
}

// The stored tally belongs to no particular truck: three videos watched with truck 1 on show and a
// fourth with truck 2 on show unlock truck 2.
void VehicleSelection::WatchVideoBtn() {
  const int watched = StoredKeys::WatchedVideos.Get() + 1;
  StoredKeys::WatchedVideos.Set(watched);
  if (watchedVideosText) watchedVideosText->text = std::to_string(watched) + "/4";
  if (watched != kVideosToUnlock) return;
  if (buyBtn) buyBtn->SetActive(false);
  if (lockImg) lockImg->SetActive(false);
  if (nextBtn) nextBtn->SetActive(true);
  VehicleController::SetVehicleUnlock(count);
  VehicleController::SetCurrentVehicleId(count);
  // Starts the next round from zero; the label keeps "4/4" until the next video or the next
  // opening of the garage.
  StoredKeys::WatchedVideos.Set(0);
  CheckVehicleLockUnlock(count);
}

void VehicleSelection::NextBtn() {
  menu_actions::PlayButton();
  // A locked truck is never stored as the selected one.
  if (!VehicleController::IsVehicleUnlock(count)) return CheckVehicleLockUnlock(count);
  VehicleController::SetCurrentVehicleId(count);
  UIViewController& views = *UIViewController::Instance;
  if (views.vehicleSelection) views.vehicleSelection->SetActive(false);
  if (views.levelSelection) views.levelSelection->SetActive(true);
  CustomEvents("GarageDriveBtnClick");
}

void VehicleSelection::BackBtn() {
  menu_actions::PlayBack();
  UIViewController& views = *UIViewController::Instance;
  if (views.vehicleSelection) views.vehicleSelection->SetActive(false);
  if (views.mainMenu) views.mainMenu->SetActive(true);
  CustomEvents("GarageBackBtnClick");
}

void VehicleSelection::CoinsPlusBtn() {
  menu_actions::PlayButton();
  UIViewController::Instance->OpenViews(Views::CoinsShop);
}

void VehicleSelection::CustomEvents(const std::string& str) {
  menu_actions::SendEvent(str);
}
