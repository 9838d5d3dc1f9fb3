// The interface by keyboard and gamepad: the arrows and the d-pad move a focus between the
// navigable buttons a person can see, Enter and the south button press it, and Escape and Start
// work a pause or resume button only when it is really on top.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/PauseKey.h"
#include "platform/engine/Input.h"

namespace engine::testing {
namespace {

class FocusNavigationTest : public UiFixture {
 protected:
  FocusNavigationTest() { ClearFocus(); }

  // A button at a place of the 1920x1080 canvas, counting its presses.
  Button* Place(const std::string& name, Vec2 position, int* presses) {
    Button* b = MakeButton(name);
    auto* rect = b->gameObject()->GetComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = {200, 100};
    b->onClick.Add([presses] { ++*presses; });
    return b;
  }
  static std::string FocusedName() {
    Selectable* s = FocusedSelectable();
    return s ? s->gameObject()->name() : "";
  }
};

TEST_F(FocusNavigationTest, ArrowsMoveBetweenShownButtonsAndEnterPressesTheFocusedOne) {
  int a = 0, b = 0, c = 0, d = 0, held = 0;
  // A 2x2 grid, and a held control beside it that the focus must pass over.
  Place("A", {-300, 200}, &a);
  Place("B", {300, 200}, &b);
  Place("C", {-300, -200}, &c);
  Place("D", {300, -200}, &d);
  Place("Pedal", {700, 200}, &held)->navigable = false;

  InterfaceKeyDown(Key::Enter);  // nothing focused yet: the first one gets the focus
  EXPECT_EQ(FocusedName(), "AButton");
  EXPECT_EQ(a, 0);
  struct Step {
    Key key;
    const char* focused;
  };
  const Step steps[] = {{Key::Right, "BButton"}, {Key::Right, "BButton"},  // the pedal is skipped
                        {Key::Down, "DButton"},  {Key::Left, "CButton"},
                        {Key::Up, "AButton"},    {Key::Down, "CButton"}};
  for (const Step& s : steps) {
    InterfaceKeyDown(s.key);
    EXPECT_EQ(FocusedName(), s.focused);
  }
  InterfaceKeyDown(Key::Enter);
  EXPECT_EQ(c, 1);
  // The gamepad works the same way.
  InterfaceButtonDown(GamepadButton::DPadRight);
  InterfaceButtonDown(GamepadButton::South);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(a + b + held, 0);

  // An overlay over the focused button takes the focus away from it.
  SceneObject* overlay = Element("Overlay");
  overlay->AddComponent<Image>();
  auto* rect = overlay->GetComponent<RectTransform>();
  rect->anchoredPosition = {300, -200};
  rect->sizeDelta = {400, 300};
  EXPECT_EQ(FocusedName(), "");
  InterfaceKeyDown(Key::Enter);
  EXPECT_EQ(d, 1) << "a covered button is not pressed";
}

TEST_F(FocusNavigationTest, EscapeAndStartPressOnlyAPauseOrResumeButtonOnTop) {
  int pauses = 0, resumes = 0;
  Button* pause = Place("Pause", {-800, 450}, &pauses);
  pause->gameObject()->setName("PauseBtn");
  InterfaceKeyDown(Key::Escape);
  InterfaceButtonDown(GamepadButton::Start);
  EXPECT_EQ(pauses, 2);

  // A full-screen panel over it, with no resume button: Escape does nothing behind it.
  SceneObject* panel = Element("Panel");
  panel->AddComponent<Image>();
  auto* rect = panel->GetComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  InterfaceKeyDown(Key::Escape);
  EXPECT_EQ(pauses, 2);
  // A resume button on the panel is pressed.
  Button* resume = Place("Resume", {0, 0}, &resumes);
  resume->gameObject()->setName("ResumeBtn");
  InterfaceButtonDown(GamepadButton::Start);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(pauses, 2);
}

}  // namespace
}  // namespace engine::testing
