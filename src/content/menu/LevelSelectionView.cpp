// The level selection view: twenty numbered level buttons in a grid of five by four, each
// locked (not clickable, lock sign shown) until the view opens it, and the loading panel.
#include <string>

#include "content/menu/MenuViews.h"
#include "content/ui/ScreenShapeLayout.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "menus/LevelSelection.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace menu_views {
namespace {

namespace s = ui::style;

constexpr int kLevels = 20;
constexpr int kColumns = 5;
constexpr engine::Vec2 kTile{200, 160};
constexpr engine::Vec2 kGap{260, 200};
// On a tall screen: four by five, under the title.
constexpr int kTallColumns = 4;
constexpr engine::Vec2 kTallGap{240, 220};
// The title's band at the top of the screen (canvas units).
constexpr float kUnderTitle = 154;

}  // namespace

LevelSelection* BuildLevelSelectionView(engine::SceneObject* canvas) {
  engine::SceneObject* view = ui::Screen(canvas, "levelSelection");
  auto* selection = view->AddComponent<LevelSelection>();
  auto* layout = view->AddComponent<ui::ScreenShapeLayout>();
  layout->Tall(ui::ScreenTitle(view, "SELECT LEVEL")->gameObject(),
               {.position = {0, -220}, .anchor = ui::anchor::kTop, .size = {900, 120}});
  ui::IconButton(view, "BackBtn", ui::pictures::kArrowLeft, {100, -80}, {110, 110},
                 ui::ButtonKind::Neutral, ui::Bind(selection, &LevelSelection::BackBtn),
                 ui::anchor::kTopLeft)
      ->cancels = true;

  // The holder is as large as its grid, which a short screen (19.5:9) shrinks to keep it under
  // the title.
  const auto gridSize = [](int columns, engine::Vec2 gap) {
    const int rows = (kLevels + columns - 1) / columns;
    return engine::Vec2{(columns - 1) * gap.x, (rows - 1) * gap.y} + kTile;
  };
  engine::SceneObject* holder =
      ui::Element(view, "levelsHolder", {0, -10}, gridSize(kColumns, kGap));
  layout->Tall(holder, {.position = {0, -10}, .size = gridSize(kTallColumns, kTallGap)});
  layout->Fit(holder, {.top = kUnderTitle});
  engine::Ref<LevelSelection> target = selection;
  for (int n = 1; n <= kLevels; ++n) {
    const int row = (n - 1) / kColumns, column = (n - 1) % kColumns;
    const engine::Vec2 place{(column - 2) * kGap.x, (1.5f - row) * kGap.y};
    // A level's button picks the level and starts it. Child 0 is the number, child 1 the lock.
    engine::Button* button = ui::TextButton(holder, "Level" + std::to_string(n), std::to_string(n),
                                            place, kTile, ui::ButtonKind::Secondary, [target, n] {
                                              if (!target) return;
                                              target->LoadLevel(n);
                                              target->LoadGamePlay();
                                            });
    button->gameObject()->GetChild(0)->GetComponent<engine::Text>()->fontSize = 80;
    ui::LockBadge(button->gameObject(), "lock", {60, 45}, 64);
    button->interactable = false;
    const int tallRow = (n - 1) / kTallColumns, tallColumn = (n - 1) % kTallColumns;
    layout->Tall(button->gameObject(),
                 {.position = {(tallColumn - 1.5f) * kTallGap.x, (2 - tallRow) * kTallGap.y}});
  }
  selection->levelsHolder = holder;

  ui::Panel loading = ui::MakePanel(view, "loading", "LOADING", {800, 360});
  ui::Label(loading.body, "label", "Getting the truck ready...", {0, -20}, {700, 100}, s::kBodyFont,
            s::kText);
  loading.root->SetActive(false);
  selection->loading = loading.root;
  return selection;
}

}  // namespace menu_views
