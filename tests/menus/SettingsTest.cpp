// The settings panel: what opening it does and does not change, and each choice stored.
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "core/SoundController.h"
#include "engine/ui/PauseKey.h"
#include "menus/Settings.h"
#include "platform/vehicle/VehicleControls.h"

namespace menus_testing {
namespace {

// Drives the settings panel of the real menu scene through its sliders and toggles, then checks
// that the widgets, the stored keys and the live state in VehicleControls and SoundController
// agree. Open presses the menu's own button, while Reopen goes through the view switcher, so no
// button press adds a sound. The controls state is shared by the whole process, so it is reset
// both before and after each test.
class SettingsTest : public MenuSceneFixture {
 protected:
  SettingsTest() { vehicle::VehicleControls::Reset(); }
  ~SettingsTest() override { vehicle::VehicleControls::Reset(); }
  Settings& Open() {
    // EXPECT rather than ASSERT, because a fatal assertion returns void and this method returns a
    // reference.
    EXPECT_TRUE(Click("settingBtn"));
    return *engine::FindObjectOfType<Settings>();
  }
  static void Reopen() {
    UIViewController::Instance->CloseViews(Views::Settings);
    UIViewController::Instance->OpenViews(Views::Settings);
  }
  // Joins the names of the toggles that are on, in the fixed order of the list and each followed
  // by a space, so a default panel gives "buttons rightSide " and two schemes on at once would
  // show.
  static std::string OnToggles(const Settings& s) {
    std::string on;
    for (auto* t :
         {s.steering.get(), s.buttons.get(), s.gyro.get(), s.leftSide.get(), s.rightSide.get()})
      if (t->isOn()) on += t->gameObject()->name() + " ";
    return on;
  }
};

TEST_F(SettingsTest, OpeningOnAFreshInstallChangesNothing) {
  LoadMenu();
  // Scheme 1 is what the gyro toggle sets, while the panel is about to show buttons. Finding 1
  // afterwards shows that displaying the default did not apply it.
  vehicle::VehicleControls::SetScheme(1);
  Settings& s = Open();
  EXPECT_FLOAT_EQ(s.musicSlider->value(), 1);
  EXPECT_FLOAT_EQ(s.sfxSlider->value(), 1);
  EXPECT_EQ(OnToggles(s), "buttons rightSide ");
  EXPECT_EQ(vehicle::VehicleControls::scheme(), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("Controls"));
  EXPECT_FALSE(engine::Prefs::HasKey("DriveSide"));
}

TEST_F(SettingsTest, EachChoiceIsStoredAndComesBackWithoutFiringWhenReopened) {
  struct Case {
    const char* toggle;
    const char* key;
    const char* stored;
    int scheme;  // -1: not a scheme
    const char* onAfterReopen;
  };
  const Case cases[] = {
      {"steering", "Controls", "SteeringWheel", 2, "steering rightSide "},
      {"gyro", "Controls", "Gyro", 1, "gyro rightSide "},
      {"leftSide", "DriveSide", "left", -1, "buttons leftSide "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    // Both keys go before the scene loads, so the choice of one case cannot become the starting
    // state of the next.
    engine::Prefs::DeleteKey("Controls");
    engine::Prefs::DeleteKey("DriveSide");
    vehicle::VehicleControls::Reset();
    LoadMenu();
    Settings& s = Open();
    engine::FindObject(c.toggle)->GetComponent<engine::Toggle>()->Press();
    // The toggle that turned off did not act: only the chosen value is stored.
    EXPECT_EQ(engine::Prefs::GetString(c.key, ""), c.stored);
    if (c.scheme >= 0) {
      EXPECT_EQ(vehicle::VehicleControls::scheme(), c.scheme);
    }
    Frames(1);
    // Drops the sounds of opening and choosing, so a click found later can only come from
    // reopening.
    Device().ClearHistory();
    vehicle::VehicleControls::Reset();
    Reopen();
    Frames(1);
    EXPECT_EQ(OnToggles(s), c.onAfterReopen);
    EXPECT_EQ(LastClick(), "") << "opening fires no choice";
    if (c.scheme >= 0) {
      // The reset above wiped the live scheme, and no single reset value could match both 2 and 1,
      // so this one follows the stored choice.
      EXPECT_EQ(vehicle::VehicleControls::scheme(), c.scheme);
    }
  }
}

TEST_F(SettingsTest, TheMusicSliderAtZeroSilencesTheMenuAtOnce) {
  LoadMenu();
  Settings& s = Open();
  ASSERT_TRUE(s.musicSlider->Slide(0));
  // One slide has to reach the playing source and both stored music keys.
  EXPECT_FLOAT_EQ(SoundController::instance->musicSource->volume(), 0);
  EXPECT_FLOAT_EQ(StoredKeys::MusicVolume.Get(), 0);
  EXPECT_FLOAT_EQ(StoredKeys::MusicVol.Get(), 0);
  ASSERT_TRUE(s.sfxSlider->Slide(0.25f));
  EXPECT_FLOAT_EQ(StoredKeys::SFXVolume.Get(), 0.25f);
  Reopen();
  EXPECT_FLOAT_EQ(s.musicSlider->value(), 0);
  EXPECT_FLOAT_EQ(s.sfxSlider->value(), 0.25f);
}

// A player with only a keyboard reaches every setting: the focus goes to sliders and choices
// as to buttons, left and right move a slider, Enter takes a choice.
TEST_F(SettingsTest, TheKeyboardReachesTheSlidersAndTheChoices) {
  LoadMenu();
  Settings& s = Open();
  Frames(1);
  engine::ClearFocus();
  const auto keys = [this](std::initializer_list<engine::Key> pressed) {
    for (engine::Key key : pressed) engine::InterfaceKeyDown(key);
    Frames(1);
  };
  const auto focused = [] {
    engine::Selectable* widget = engine::FocusedSelectable();
    return widget ? widget->gameObject()->name() : std::string("<none>");
  };
  keys({engine::Key::Down, engine::Key::Down});
  EXPECT_EQ(focused(), "musicSlider");
  keys({engine::Key::Left, engine::Key::Left, engine::Key::Left});
  // The slider starts at 1 on a fresh store, so three presses landing on 0.7 mean a step of 0.1.
  EXPECT_NEAR(s.musicSlider->value(), 0.7f, 1e-5f);
  EXPECT_NEAR(StoredKeys::MusicVolume.Get(), 0.7f, 1e-5f);
  EXPECT_EQ(focused(), "musicSlider") << "left and right move the slider, not the focus";
  keys({engine::Key::Down, engine::Key::Down});
  EXPECT_EQ(focused(), "steering");
  keys({engine::Key::Right, engine::Key::Right, engine::Key::Enter});
  EXPECT_EQ(focused(), "gyro");
  EXPECT_EQ(OnToggles(s), "gyro rightSide ");
  EXPECT_EQ(engine::Prefs::GetString("Controls", ""), "Gyro");
  // Focus is shared state too and would carry over into the next test.
  engine::ClearFocus();
}

}  // namespace
}  // namespace menus_testing
