/*
 * Checks the state rules of buttons, sliders, toggles and dropdowns, and which changes their
 * listeners hear about. Most tests add a listener that records what it is told, make a series of
 * calls, and then compare the whole record, so a missing, extra or misplaced notification fails.
 * Calls that stand for a person, such as Press, Slide and Select, can be refused and return
 * whether they were accepted. Calls made by code, such as SetValue, clamp their input, and their
 * WithoutNotify forms change the state silently.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace engine::testing {
namespace {

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ButtonPressIsRefusedUnlessInteractableAndActive) {
  // setUp puts a button that would otherwise work into the state under test; clicks is both the
  // expected result of Press and whether the listener runs.
  struct Case {
    const char* name;
    std::function<void(Button&)> setUp;
    bool clicks;
  };
  const Case cases[] = {
      {"ready", [](Button&) {}, true},
      {"not interactable", [](Button& b) { b.interactable = false; }, false},
      {"object inactive", [](Button& b) { b.gameObject()->SetActive(false); }, false},
      {"parent panel inactive", [](Button& b) { b.gameObject()->parent()->SetActive(false); },
       false},
      {"component disabled", [](Button& b) { b.setEnabled(false); }, false},
      {"destroyed", [](Button& b) { Destroy(b.gameObject()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own panel, since one of them switches the panel off and another destroys
    // the button.
    SceneObject* panel = Element("Panel");
    Button* button = MakeButton("Go", panel);
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    c.setUp(*button);
    // In the destroyed case this still goes through the old pointer, so the test relies on the
    // component outliving the Destroy call.
    EXPECT_EQ(button->Press(), c.clicks);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
  }
}

TEST_F(WidgetTest, HeldButtonIsReleasedWhenItGoesAwayOrStopsBeingInteractable) {
  Button* pedal = MakeButton("Race");
  std::vector<bool> changes;
  pedal->onHeldChanged.Add([&](bool held) { changes.push_back(held); });

  EXPECT_TRUE(pedal->SetHeld(true));
  EXPECT_TRUE(pedal->isHeld());
  pedal->interactable = false;
  EXPECT_FALSE(pedal->isHeld());
  pedal->interactable = true;

  pedal->gameObject()->SetActive(false);  // the controls are hidden while held
  EXPECT_FALSE(pedal->isHeld());
  pedal->gameObject()->SetActive(true);
  EXPECT_FALSE(pedal->isHeld()) << "a pedal hidden while held must not come back held";
  // One press and one release for the whole sequence: hiding the pedal after it had already
  // stopped being held must not report a second release.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  pedal->interactable = false;
  EXPECT_FALSE(pedal->SetHeld(true));
  // Letting go is accepted even when the button is not interactable and not held; only pressing is
  // refused.
  EXPECT_TRUE(pedal->SetHeld(false));
  EXPECT_FALSE(pedal->isHeld());
}

TEST_F(WidgetTest, SliderClampsAndNotifiesOnlyRealChangesFromNotifyingCalls) {
  auto* slider = Element("Music")->AddComponent<Slider>();
  std::vector<float> heard;
  slider->onValueChanged.Add([&](float v) { heard.push_back(v); });

  slider->SetValue(1.5f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  slider->SetValue(1.0f);  // unchanged: no notification
  slider->SetValueWithoutNotify(0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  slider->SetValue(-3.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  // 1.5 was clamped to 1 and -3 to 0. The repeated 1 and the quiet 0.25 are missing from the
  // record, yet the quiet value did take effect, or going to 0 would not have counted as a change
  // from it.
  EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.0f}));

  heard.clear();
  // The value is 0 and already lies in the new range, so this call notifies no one.
  ASSERT_TRUE(slider->SetRange(0, 10));
  slider->setWholeNumbers(true);
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  ASSERT_TRUE(slider->SetRange(5, 10));  // the value moves into the new range, and says so
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);
  EXPECT_EQ(heard, (std::vector<float>{4.0f, 5.0f}));
}

TEST_F(WidgetTest, SliderRefusesBadInputAndPeopleWhenNotInteractable) {
  auto* slider = Element("Sfx")->AddComponent<Slider>();
  slider->SetValue(0.5f);
  const auto before = Log::Capture().NextSeq();
  EXPECT_FALSE(slider->SetRange(3, 1));
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->minValue(), 0.0f);
  EXPECT_FLOAT_EQ(slider->maxValue(), 1.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // One line for each of the two refused calls; both left the range and the value as they were.
  EXPECT_EQ(Log::Capture().Since(before).lines.size(), 2u);

  // Slide is the way in for a person and obeys interactable, while SetValue further down does not.
  EXPECT_TRUE(slider->Slide(0.75f));
  slider->interactable = false;
  EXPECT_FALSE(slider->Slide(0.1f));
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  slider->SetValue(0.1f);  // code still sets it
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
}

TEST_F(WidgetTest, ToggleNotifiesOnChangeAndCodeCanSetItQuietly) {
  auto* toggle = Element("Steering")->AddComponent<Toggle>();
  SceneObject* tick = CreateObject("Tick", toggle->gameObject());
  toggle->checkmark = tick;
  std::vector<bool> heard;
  toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });

  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_TRUE(tick->activeSelf());
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(tick->activeSelf());
  EXPECT_TRUE(toggle->Press());
  EXPECT_TRUE(toggle->isOn());
  // The first true is from SetIsOn, whose repeat was no change; the second is from Press. The
  // quiet switch to off in between moved the checkmark but was not heard.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
  toggle->interactable = false;
  EXPECT_FALSE(toggle->Press());
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(WidgetTest, GroupedTogglesAreExclusive) {
  auto* group = Element("Controls")->AddComponent<ToggleGroup>();
  std::vector<std::string> heard;
  std::vector<Toggle*> toggles;
  for (const char* name : {"steering", "buttons", "gyro"}) {
    auto* t = Element(name, group->gameObject())->AddComponent<Toggle>();
    t->SetGroup(group);
    // name is captured by value because the loop variable changes and is gone by the time the
    // toggles notify; heard outlives the loop and can be a reference.
    t->onValueChanged.Add(
        [&heard, name](bool on) { heard.push_back(name + std::string(on ? "+" : "-")); });
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  toggles[1]->SetIsOn(true);
  // The toggle that loses its place reports before the newly chosen one, so a listener never hears
  // of two being on.
  EXPECT_EQ(heard, (std::vector<std::string>{"steering+", "steering-", "buttons+"}));
  EXPECT_EQ(group->ActiveToggle(), toggles[1]);

  heard.clear();
  toggles[2]->SetIsOnWithoutNotify(true);  // quiet for the whole group
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(toggles[1]->isOn());

  // A person cannot switch the chosen one off unless the group allows it.
  EXPECT_TRUE(toggles[2]->Press());
  // The press counted as accepted although it changed nothing, so the result of Press does not
  // tell whether the state flipped.
  EXPECT_TRUE(toggles[2]->isOn());
  group->allowSwitchOff = true;
  EXPECT_TRUE(toggles[2]->Press());
  EXPECT_FALSE(group->AnyTogglesOn());

  Destroy(toggles[0]->gameObject());
  // A destroyed toggle leaves the group at once, which takes the three members to two.
  EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(WidgetTest, DropdownKeepsItsValueInsideTheOptionsAndShowsItInTheCaption) {
  SceneObject* o = Element("Quality");
  auto* caption = Element("Caption", o)->AddComponent<Text>();
  auto* dropdown = o->AddComponent<Dropdown>();
  dropdown->captionText = caption;
  std::vector<int> heard;
  dropdown->onValueChanged.Add([&](int v) { heard.push_back(v); });

  dropdown->AddOptions({"Low", "Medium", "High"});
  EXPECT_EQ(caption->text, "Low");
  // With three options the last index is 2, so 5 is clamped to it and heard as 2.
  dropdown->SetValue(5);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text, "High");
  EXPECT_EQ(VisibleText(*o), "High");

  dropdown->SetOptions({{"Off", nullptr}, {"On", nullptr}});  // clamped quietly
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(caption->text, "On");
  // Select refuses an index outside the options, where SetValue would have clamped it.
  EXPECT_FALSE(dropdown->Select(2));
  EXPECT_TRUE(dropdown->Select(0));
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text, "On");
  // Only SetValue(5), heard as 2, and Select(0) were reported. Filling the list, the clamp from 2
  // to 1 and the quiet set changed the caption without a notification.
  EXPECT_EQ(heard, (std::vector<int>{2, 0}));

  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "");
}

}  // namespace
}  // namespace engine::testing
