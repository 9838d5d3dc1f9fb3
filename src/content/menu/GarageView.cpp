// The garage view: the truck on show between two arrows, its specifications, price and lock,
// the selector of truck buttons, and buy, watch-video and drive.
#include <string>

#include "ads/AdsController.h"
#include "content/ads/AdPlacements.h"
#include "content/menu/MenuViews.h"
#include "content/ui/ScreenShapeLayout.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "core/VehicleModels.h"
#include "menus/VehicleSelection.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace menu_views {
namespace {

namespace s = ui::style;
using ui::ButtonKind;

constexpr float kSlotX[VehicleSelection::kSlots] = {-390, -130, 130, 390};
constexpr engine::Vec2 kSlotSize{230, 110};
// The selector sits above the bottom strip, where a banner may show.
constexpr float kSelectorY = 235;
// On a tall screen the truck stands in the middle with the arrows at the sides; its card goes
// above it, and the price, the selector and buy or drive below it.
constexpr float kTallSelectorY = 560;
// Buy, video and drive sit right of the selector on a wide screen; on a narrower landscape one
// (4:3) they go up above its height.
constexpr float kBesideSelectorWidth = 1900;
constexpr float kAboveSelectorRise = 170;
constexpr float kTitleBesideTopRowWidth = 1600;
// Below this screen height (21:9) the arrows would reach down to the selector; they keep the
// height above the bottom they have on 16:9 there.
constexpr float kArrowsOverSelectorHeight = 960;
constexpr float kArrowsOverSelectorY = 540 - 130;
constexpr const char* kSlotLocked = "ui/garage_slot_locked";
constexpr const char* kSlotOpen = "ui/garage_slot_open";

// The selector buttons' two looks, drawn once.
void RegisterSlotPictures() {
  if (engine::Pictures::Has(kSlotOpen)) return;
  engine::Pictures::Register(kSlotLocked, ui::ButtonPicture(230, 110, s::kLocked));
  engine::Pictures::Register(kSlotOpen, ui::ButtonPicture(230, 110, s::kSecondary));
}

// Children in order: number, name, lock sign (child number 2, as the garage expects).
// The buttons stand in one row, whose slots the garage hands round as the trucks turn.
engine::Image* SelectorButton(engine::SceneObject* row, int id, const VehicleModels& truck) {
  engine::Image* face = ui::Picture(row, "truckBtn" + std::to_string(id), kSlotLocked,
                                    {kSlotX[id], 0}, kSlotSize, s::kText);
  face->preserveAspect = false;
  ui::Label(face->gameObject(), "number", std::to_string(id + 1), {-75, 0}, {70, 90},
            s::kHeadingFont, s::kText);
  ui::Label(face->gameObject(), "name", truck.vehicleName, {35, -22}, {130, 50},
            s::kSmallFont * 0.8f, s::kText);
  ui::LockBadge(face->gameObject(), "lock", {88, 28}, 50);
  return face;
}

}  // namespace

VehicleSelection* BuildGarageView(engine::SceneObject* garage,
                                  const std::vector<VehicleModels*>& trucks) {
  RegisterSlotPictures();
  auto* selection = garage->AddComponent<VehicleSelection>();
  auto* layout = garage->AddComponent<ui::ScreenShapeLayout>();
  for (VehicleModels* truck : trucks) {
    selection->vehicles.emplace_back(truck);
    layout->Tall(truck->specifications.get(), {.position = {0, -530}, .anchor = ui::anchor::kTop});
  }

  layout->Tall(ui::Label(garage, "title", "GARAGE", {0, -80}, {700, 120}, s::kTitleFont, s::kText,
                         engine::TextAlignment::MiddleCenter, ui::anchor::kTop)
                   ->gameObject(),
               {.position = {0, -220}, .anchor = ui::anchor::kTop});
  // Between the back button and the balance there is room for the title down to this width;
  // on a squarer screen it goes under them.
  layout->NarrowerThan(kTitleBesideTopRowWidth, garage->FindChild("title"),
                       {.position = {0, -200}, .anchor = ui::anchor::kTop});
  ui::IconButton(garage, "BackBtn", ui::pictures::kArrowLeft, {100, -80}, {110, 110},
                 ButtonKind::Neutral, ui::Bind(selection, &VehicleSelection::BackBtn),
                 ui::anchor::kTopLeft)
      ->cancels = true;
  selection->coinsText = ui::CoinBalance(garage, "balance", {-280, -80});
  ui::IconButton(garage, "CoinsPlusBtn", "+", {-60, -80}, {90, 90}, ButtonKind::Primary,
                 ui::Bind(selection, &VehicleSelection::CoinsPlusBtn), ui::anchor::kTopRight);

  layout->Tall(ui::IconButton(garage, "LeftBtn", ui::pictures::kArrowLeft, {600, -130}, {130, 130},
                              ButtonKind::Secondary,
                              ui::Bind(selection, &VehicleSelection::LeftBtn), ui::anchor::kLeft)
                   ->gameObject(),
               {.position = {100, 40}, .anchor = ui::anchor::kLeft});
  layout->LowerThan(kArrowsOverSelectorHeight, garage->FindChild("LeftBtn"),
                    {.position = {600, kArrowsOverSelectorY}, .anchor = ui::anchor::kBottomLeft});
  layout->Tall(ui::IconButton(garage, "RightBtn", ui::pictures::kArrowRight, {-600, -130},
                              {130, 130}, ButtonKind::Secondary,
                              ui::Bind(selection, &VehicleSelection::RightBtn), ui::anchor::kRight)
                   ->gameObject(),
               {.position = {-100, 40}, .anchor = ui::anchor::kRight});
  layout->LowerThan(kArrowsOverSelectorHeight, garage->FindChild("RightBtn"),
                    {.position = {-600, kArrowsOverSelectorY}, .anchor = ui::anchor::kBottomRight});
  selection->lockImg = ui::LockBadge(garage, "lockImg", {0, 40}, 170);
  selection->truckPrice =
      ui::PriceTag(garage, "truckPriceTag", {0, 370}, {320, 80}, ui::anchor::kBottom);
  layout->Tall(selection->truckPrice->gameObject()->parent(),
               {.position = {0, 740}, .anchor = ui::anchor::kBottom});

  engine::SceneObject* selector =
      ui::Element(garage, "selector", {0, kSelectorY}, {kSlotX[3] * 2 + kSlotSize.x, kSlotSize.y},
                  ui::anchor::kBottom);
  layout->Tall(selector, {.position = {0, kTallSelectorY}, .anchor = ui::anchor::kBottom});
  layout->Fit(selector);  // a 20:9 phone held upright is narrower than the row
  for (int id = 0; id < static_cast<int>(trucks.size()); ++id)
    selection->vehicleSelectBtns.emplace_back(SelectorButton(selector, id, *trucks[id]));
  selection->selectBtnSprite = engine::Pictures::Get(kSlotOpen);

  // Buy and watch-video share one group: both go when the truck on show is owned.
  engine::SceneObject* buy =
      ui::Element(garage, "buyBtn", {-260, 260}, {400, 300}, ui::anchor::kBottomRight);
  ui::TextButton(buy, "BuyBtn", "BUY", {0, 80}, {380, 120}, ButtonKind::Accent,
                 ui::Bind(selection, &VehicleSelection::BuyBtn));
  engine::Ref<VehicleSelection> target = selection;
  content::MakeRewardedVideoButton(ui::TextButton(buy, "WatchVideo", "\u25B6 VIDEO", {-45, -70},
                                                  {290, 100}, ButtonKind::Secondary),
                                   [target] {
                                     if (target) target->WatchVideoBtn();
                                   });
  // On a dark plate: the floor under it is light.
  engine::Image* videosPlate =
      ui::Box(buy, "watchedVideosPlate", {150, -70}, {100, 64}, {0, 0, 0, 0.55f}, 32);
  videosPlate->raycastTarget = false;
  selection->watchedVideosText = ui::Label(videosPlate->gameObject(), "watchedVideosText", "0/4",
                                           {0, 0}, {100, 64}, s::kBodyFont, s::kText);
  selection->buyBtn = buy;
  layout->Tall(buy, {.position = {0, 300}, .anchor = ui::anchor::kBottom});
  layout->NarrowerThan(
      kBesideSelectorWidth, buy,
      {.position = {-260, 260 + kAboveSelectorRise}, .anchor = ui::anchor::kBottomRight});
  selection->nextBtn =
      ui::TextButton(garage, "NextBtn", "DRIVE", {-260, 340}, {380, 120}, ButtonKind::Primary,
                     ui::Bind(selection, &VehicleSelection::NextBtn), ui::anchor::kBottomRight)
          ->gameObject();
  layout->Tall(selection->nextBtn.get(), {.position = {0, 380}, .anchor = ui::anchor::kBottom});
  layout->NarrowerThan(
      kBesideSelectorWidth, selection->nextBtn.get(),
      {.position = {-260, 340 + kAboveSelectorRise}, .anchor = ui::anchor::kBottomRight});
  return selection;
}

}  // namespace menu_views
