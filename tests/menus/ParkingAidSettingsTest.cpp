// The parking aids' switches on the settings panel: on for a new player, each switch stored at
// once and shown as stored when the panel opens again, without firing.
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "menus/ParkingAidSettings.h"

namespace menus_testing {
namespace {

class ParkingAidSettingsTest : public MenuSceneFixture {
 protected:
  static engine::Toggle& Switch(const char* name) {
    return *engine::FindObject(name, true)->GetComponent<engine::Toggle>();
  }
};

TEST_F(ParkingAidSettingsTest, SwitchesAreOnForANewPlayerAndKeepWhatIsChosen) {
  LoadMenu();
  ASSERT_TRUE(Click("settingBtn"));
  EXPECT_TRUE(Switch("parkingSensors").isOn());
  EXPECT_TRUE(Switch("distanceReadout").isOn());
  EXPECT_FALSE(engine::Prefs::HasKey("ParkingSensors")) << "opening stores nothing";

  Switch("parkingSensors").Press();
  EXPECT_EQ(engine::Prefs::GetInt("ParkingSensors", -1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("DistanceReadout", -1), -1) << "the other switch is apart";
  UIViewController::Instance->CloseViews(Views::Settings);
  UIViewController::Instance->OpenViews(Views::Settings);
  Frames(1);
  EXPECT_FALSE(Switch("parkingSensors").isOn());
  EXPECT_TRUE(Switch("distanceReadout").isOn());
  EXPECT_EQ(engine::Prefs::GetInt("ParkingSensors", -1), 0) << "reopening fired nothing";
}

}  // namespace
}  // namespace menus_testing
