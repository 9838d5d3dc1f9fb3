#include "engine/ui/PauseKey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UiQueries.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kResumeNames{"ResumeBtn", "ResumeButton", "Resume"};
constexpr std::array<std::string_view, 3> kPauseNames{"PauseBtn", "PauseButton", "Pause"};

template <size_t N>
bool NameIn(const std::string& name, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names)
    if (name == n) return true;
  return false;
}

// A widget a person can reach: usable, and what a click at its centre reaches.
bool OnTop(Selectable& widget, const Vec2& screen) {
  if (!widget.IsInteractable()) return false;
  const Vec2 centre = ScreenRectOf(*widget.gameObject(), screen).center();
  return PickSelectable(centre, screen) == &widget;
}

// The widgets the focus moves between: buttons, toggles, sliders and dropdowns shown on top.
std::vector<Selectable*> NavigableWidgets(const Vec2& screen) {
  std::vector<Selectable*> out;
  for (const UiElement& element : CollectUiElements(screen))
    for (Selectable* widget : element.object->GetComponents<Selectable>())
      if (widget->navigable && OnTop(*widget, screen)) out.push_back(widget);
  return out;
}

// Left and right on a focused slider move it a tenth of its range (one for whole numbers);
// on a focused dropdown they choose the option before or after. False for other widgets.
bool Adjust(Selectable& widget, int direction) {
  if (auto* slider = dynamic_cast<Slider*>(&widget)) {
    const float range = slider->maxValue() - slider->minValue();
    const float step = slider->wholeNumbers() ? 1.0f : range / 10;
    slider->Slide(slider->value() + direction * step);
    return true;
  }
  if (auto* dropdown = dynamic_cast<Dropdown*>(&widget)) {
    const int count = static_cast<int>(dropdown->options().size());
    if (count > 0) dropdown->Select((dropdown->value() + direction + count) % count);
    return true;
  }
  return false;
}

// One person's keyboard and gamepad per process; the focus belongs to the world it was set in.
struct FocusState {
  Ref<Selectable> selectable;
  const World* world = nullptr;
};
FocusState& State() {
  static FocusState state;
  return state;
}
Ref<Selectable>& Focus() {
  FocusState& s = State();
  if (s.world != World::Current()) {
    s.selectable.reset();
    s.world = World::Current();
  }
  return s.selectable;
}

// The first widget in reading order: top row first, then left to right.
Selectable* First(const std::vector<Selectable*>& widgets, const Vec2& screen) {
  Selectable* best = nullptr;
  Vec2 bestAt{0};
  for (Selectable* b : widgets) {
    const Vec2 c = ScreenRectOf(*b->gameObject(), screen).center();
    if (!best || c.y > bestAt.y + 1 || (std::fabs(c.y - bestAt.y) <= 1 && c.x < bestAt.x)) {
      best = b;
      bestAt = c;
    }
  }
  return best;
}

}  // namespace

bool PressPauseOrResume() {
  if (!World::Current()) return false;
  const Vec2 screen = Input::screenSize();
  Button* resume = nullptr;
  Button* pause = nullptr;
  for (Button* b : FindObjectsOfType<Button>()) {
    if (!OnTop(*b, screen)) continue;
    const std::string& name = b->gameObject()->name();
    if (!resume && NameIn(name, kResumeNames)) resume = b;
    if (!pause && NameIn(name, kPauseNames)) pause = b;
  }
  if (resume) return resume->Press();
  if (pause) return pause->Press();
  return false;
}

bool PressCancel() {
  if (!World::Current()) return false;
  const Vec2 screen = Input::screenSize();
  Button* last = nullptr;
  for (const UiElement& element : CollectUiElements(screen))
    if (auto* b = element.object->GetComponent<Button>(); b && b->cancels && OnTop(*b, screen))
      last = b;
  return last && last->Press();
}

Selectable* FocusedSelectable() {
  Selectable* widget = Focus().get();
  if (!widget || !World::Current()) return nullptr;
  // A focus whose widget went away (its panel closed, or something covers it) is forgotten, so
  // a panel opened again starts without one: Enter never presses a button the player has not
  // chosen on this panel.
  if (!widget->navigable || !OnTop(*widget, Input::screenSize())) {
    Focus().reset();
    return nullptr;
  }
  return widget;
}

void ClearFocus() {
  Focus().reset();
}

bool MoveFocus(FocusMove move) {
  if (!World::Current()) return false;
  const Vec2 screen = Input::screenSize();
  const std::vector<Selectable*> widgets = NavigableWidgets(screen);
  if (widgets.empty()) return false;
  Selectable* from = FocusedSelectable();
  if (!from) {
    Focus() = First(widgets, screen);
    return true;
  }
  if ((move == FocusMove::Left || move == FocusMove::Right) &&
      Adjust(*from, move == FocusMove::Left ? -1 : 1))
    return true;
  const Vec2 origin = ScreenRectOf(*from->gameObject(), screen).center();
  const Vec2 direction = move == FocusMove::Up     ? Vec2(0, 1)
                         : move == FocusMove::Down ? Vec2(0, -1)
                         : move == FocusMove::Left ? Vec2(-1, 0)
                                                   : Vec2(1, 0);
  // The nearest widget that lies that way, sideways offsets counting double. Sideways counts
  // the gap between the two widgets' extents, so a wide slider under a button is straight
  // below it even when its centre is not.
  const Rect fromRect = ScreenRectOf(*from->gameObject(), screen);
  const bool vertical = direction.y != 0;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* b : widgets) {
    if (b == from) continue;
    const Rect r = ScreenRectOf(*b->gameObject(), screen);
    const Vec2 d = r.center() - origin;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1) continue;
    const float across =
        vertical
            ? std::max({0.0f, r.x - (fromRect.x + fromRect.width), fromRect.x - (r.x + r.width)})
            : std::max({0.0f, r.y - (fromRect.y + fromRect.height), fromRect.y - (r.y + r.height)});
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) Focus() = best;
  return true;
}

void InterfaceKeyDown(Key key) {
  switch (key) {
    case Key::Escape:
      if (!PressPauseOrResume()) PressCancel();
      break;
    case Key::Enter:
      PressFocused();
      break;
    case Key::Up:
      MoveFocus(FocusMove::Up);
      break;
    case Key::Down:
      MoveFocus(FocusMove::Down);
      break;
    case Key::Left:
      MoveFocus(FocusMove::Left);
      break;
    case Key::Right:
      MoveFocus(FocusMove::Right);
      break;
    default:
      break;
  }
}

void InterfaceButtonDown(GamepadButton button) {
  switch (button) {
    case GamepadButton::Start:
      PressPauseOrResume();
      break;
    case GamepadButton::South:
      PressFocused();
      break;
    case GamepadButton::East:
      PressCancel();
      break;
    case GamepadButton::DPadUp:
      MoveFocus(FocusMove::Up);
      break;
    case GamepadButton::DPadDown:
      MoveFocus(FocusMove::Down);
      break;
    case GamepadButton::DPadLeft:
      MoveFocus(FocusMove::Left);
      break;
    case GamepadButton::DPadRight:
      MoveFocus(FocusMove::Right);
      break;
    default:
      break;
  }
}

bool PressFocused() {
  Selectable* widget = FocusedSelectable();
  if (!widget) {
    MoveFocus(FocusMove::Down);  // shows where the focus is; the next press acts
    return false;
  }
  if (auto* button = dynamic_cast<Button*>(widget)) return button->Press();
  if (auto* toggle = dynamic_cast<Toggle*>(widget)) return toggle->Press();
  if (auto* dropdown = dynamic_cast<Dropdown*>(widget)) return Adjust(*dropdown, 1);
  return false;  // a slider moves with left and right
}

}  // namespace engine
