#include "engine/ui/PauseKey.h"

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
#include "platform/engine/ui/RectTransform.h"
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

// A button a person can reach: usable, and what a click at its centre reaches.
bool OnTop(Button& button, const Vec2& screen) {
  if (!button.IsInteractable()) return false;
  const Vec2 centre = ScreenRectOf(*button.gameObject(), screen).center();
  return PickSelectable(centre, screen) == &button;
}

std::vector<Button*> NavigableButtons(const Vec2& screen) {
  std::vector<Button*> out;
  for (Button* b : FindObjectsOfType<Button>())
    if (b->navigable && OnTop(*b, screen)) out.push_back(b);
  return out;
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

// The first button in reading order: top row first, then left to right.
Button* First(const std::vector<Button*>& buttons, const Vec2& screen) {
  Button* best = nullptr;
  Vec2 bestAt{0};
  for (Button* b : buttons) {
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
  auto* button = dynamic_cast<Button*>(Focus().get());
  if (!button || !World::Current()) return nullptr;
  // A focus whose button went away (its panel closed, or something covers it) is forgotten, so
  // a panel opened again starts without one: Enter never presses a button the player has not
  // chosen on this panel.
  if (!button->navigable || !OnTop(*button, Input::screenSize())) {
    Focus().reset();
    return nullptr;
  }
  return button;
}

void ClearFocus() {
  Focus().reset();
}

bool MoveFocus(FocusMove move) {
  if (!World::Current()) return false;
  const Vec2 screen = Input::screenSize();
  const std::vector<Button*> buttons = NavigableButtons(screen);
  if (buttons.empty()) return false;
  Selectable* from = FocusedSelectable();
  if (!from) {
    Focus() = First(buttons, screen);
    return true;
  }
  const Vec2 origin = ScreenRectOf(*from->gameObject(), screen).center();
  const Vec2 direction = move == FocusMove::Up     ? Vec2(0, 1)
                         : move == FocusMove::Down ? Vec2(0, -1)
                         : move == FocusMove::Left ? Vec2(-1, 0)
                                                   : Vec2(1, 0);
  // The nearest button that lies that way, sideways offsets counting double.
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : buttons) {
    if (b == from) continue;
    const Vec2 d = ScreenRectOf(*b->gameObject(), screen).center() - origin;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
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
  auto* button = dynamic_cast<Button*>(FocusedSelectable());
  if (!button) {
    MoveFocus(FocusMove::Down);  // shows where the focus is; the next press acts
    return false;
  }
  return button->Press();
}

}  // namespace engine
