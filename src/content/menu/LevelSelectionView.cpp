// The level selection view: twenty numbered level buttons in a grid of five by four, each
// locked (not clickable, lock sign shown) until the view opens it, and the loading panel.
#include <string>

#include "content/menu/MenuViews.h"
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

}  // namespace

LevelSelection* BuildLevelSelectionView(engine::SceneObject* canvas) {
  engine::SceneObject* view = ui::Screen(canvas, "levelSelection");
  auto* selection = view->AddComponent<LevelSelection>();
  ui::ScreenTitle(view, "SELECT LEVEL");
  ui::IconButton(view, "BackBtn", ui::pictures::kArrowLeft, {100, -80}, {110, 110},
                 ui::ButtonKind::Neutral, ui::Bind(selection, &LevelSelection::BackBtn),
                 ui::anchor::kTopLeft)
      ->cancels = true;

  engine::SceneObject* holder = ui::Element(view, "levelsHolder", {0, -10}, {1400, 820});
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
