// The main menu view: the title, the balance with its plus button, play and garage, and a row
// of round buttons (daily reward, settings, rate us, more games, exit) over the truck on show.
#include <string>

#include "content/menu/MenuViews.h"
#include "content/ui/ScreenShapeLayout.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "core/VehicleModels.h"
#include "menus/MainMenu.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/engine/ui/TextMetrics.h"

namespace menu_views {
namespace {

namespace s = ui::style;
using ui::ButtonKind;

// The game's own store page and the maker's page of games.
constexpr const char* kRateUsUrl = "market://details?id=com.haulpark.game";
constexpr const char* kMoreGamesUrl = "https://haulpark.example.com/games";
// The round buttons sit above the bottom strip, where a banner may show.
constexpr float kRoundRowY = 260;
constexpr float kRoundSpacing = 175;
// On a tall screen the row is centred under play and garage, which stand in the middle.
constexpr float kTallRoundRowX = -2 * kRoundSpacing;

void BuildExitPanel(engine::SceneObject* view, MainMenu& menu) {
  ui::Panel panel = ui::MakePanel(view, "exitPanel", "EXIT", {900, 520});
  ui::Label(panel.body, "question", "Leave the game?", {0, 50}, {780, 120}, s::kHeadingFont,
            s::kText);
  ui::TextButton(panel.body, "ExitNoBtn", "NO", {-200, -150}, s::kButton, ButtonKind::Neutral,
                 ui::Bind(&menu, &MainMenu::ExitNoBtn))
      ->cancels = true;
  ui::TextButton(panel.body, "ExitYesBtn", "YES", {200, -150}, s::kButton, ButtonKind::Danger,
                 ui::Bind(&menu, &MainMenu::ExitYesBtn));
  panel.root->SetActive(false);
  menu.exitPanel = panel.root;
}

}  // namespace

MainMenu* BuildMainMenuView(engine::SceneObject* canvas,
                            const std::vector<VehicleModels*>& trucks) {
  engine::SceneObject* view = ui::Stretched(canvas, "mainMenu");
  auto* menu = view->AddComponent<MainMenu>();
  for (VehicleModels* truck : trucks) menu->trucks.emplace_back(truck->gameObject());
  menu->rateus = kRateUsUrl;
  menu->moregame = kMoreGamesUrl;

  // On a tall screen the title goes under the balance, and play and garage above the row of
  // round buttons, all centred.
  auto* layout = view->AddComponent<ui::ScreenShapeLayout>();
  engine::Text* title =
      ui::Label(view, "gameTitle", "HAULPARK", {60, -80}, {700, 130}, s::kTitleFont, s::kText,
                engine::TextAlignment::MiddleLeft, ui::anchor::kTopLeft);
  title->gameObject()->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  const float titleWidth = engine::MeasureTextWidth(title->text, title->fontSize, title->bold);
  layout->Tall(
      title->gameObject(),
      {.position = {-titleWidth / 2, -230}, .anchor = ui::anchor::kTop, .pivot = {0, 0.5f}});
  menu->coinsText = ui::CoinBalance(view, "balance", {-280, -80});
  ui::IconButton(view, "CoinsPlusBtn", "+", {-60, -80}, {90, 90}, ButtonKind::Primary,
                 ui::Bind(menu, &MainMenu::CoinsPlusBtn), ui::anchor::kTopRight);

  layout->Tall(ui::TextButton(view, "Play", "PLAY", {-290, 330}, {440, 150}, ButtonKind::Primary,
                              ui::Bind(menu, &MainMenu::Play), ui::anchor::kBottomRight)
                   ->gameObject(),
               {.position = {0, 600}, .anchor = ui::anchor::kBottom});
  layout->Tall(
      ui::TextButton(view, "GarageBtn", "GARAGE", {-290, 160}, {440, 120}, ButtonKind::Secondary,
                     ui::Bind(menu, &MainMenu::GarageBtn), ui::anchor::kBottomRight)
          ->gameObject(),
      {.position = {0, 430}, .anchor = ui::anchor::kBottom});

  struct Round {
    const char* name;
    const char* symbol;
    const char* caption;
    ButtonKind kind;
    void (MainMenu::*operation)();
  };
  const Round row[] = {
      {"DailyReward", "\u2605", "DAILY", ButtonKind::Accent, &MainMenu::DailyReward},
      {"settingBtn", "\u2699", "SETTINGS", ButtonKind::Secondary, &MainMenu::settingBtn},
      {"RateUs", "\u2665", "RATE US", ButtonKind::Secondary, &MainMenu::RateUs},
      {"MoreGames", "\u25B6", "MORE GAMES", ButtonKind::Secondary, &MainMenu::MoreGames},
      {"Exitbtn", "\u2715", "EXIT", ButtonKind::Danger, &MainMenu::Exitbtn},
  };
  float x = 110, tallX = kTallRoundRowX;
  for (const Round& r : row) {
    engine::Button* button =
        ui::IconButton(view, r.name, r.symbol, {x, kRoundRowY}, s::kIconButton, r.kind,
                       ui::Bind(menu, r.operation), ui::anchor::kBottomLeft);
    // The back key on the main menu asks whether to leave, as the exit button does.
    button->cancels = r.operation == &MainMenu::Exitbtn;
    layout->Tall(button->gameObject(),
                 {.position = {tallX, kRoundRowY}, .anchor = ui::anchor::kBottom});
    // A dark plate under the caption keeps it readable over the light turntable.
    engine::Image* plate = ui::Box(view, std::string(r.name) + "CaptionPlate", {x, kRoundRowY - 90},
                                   {170, 44}, {0, 0, 0, 0.55f}, 22, ui::anchor::kBottomLeft);
    plate->raycastTarget = false;
    ui::Label(plate->gameObject(), std::string(r.name) + "Caption", r.caption, {0, 0}, {170, 44},
              s::kSmallFont * 0.8f, s::kText);
    layout->Tall(plate->gameObject(),
                 {.position = {tallX, kRoundRowY - 90}, .anchor = ui::anchor::kBottom});
    x += kRoundSpacing;
    tallX += kRoundSpacing;
  }
  BuildExitPanel(view, *menu);
  return menu;
}

}  // namespace menu_views
