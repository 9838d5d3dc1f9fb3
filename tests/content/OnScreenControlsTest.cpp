// The on-screen driving controls of the control scene, as a phone player uses them through the
// window's pointer routing: the stored control scheme decides what shows, and holding the pedal
// or steering on screen drives the vehicle the player controls.
#include <gtest/gtest.h>

#include <functional>

#include "GameplayHost.h"
#include "engine/ui/UiPointer.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Ui.h"
#include "platform/engine/ui/UiQueries.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleControls.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec2;

class OnScreenControlsTest : public GameplayHost {
 public:
  ~OnScreenControlsTest() override {
    vehicle::VehicleControls::Reset();
    engine::InputState::Current().Clear();
  }

  static Vec2 Screen() { return engine::Input::screenSize(); }
  static Vec2 CentreOf(const char* name) {
    return engine::ScreenRectOf(*Find(name), Screen()).center();
  }
  static bool Shown(const char* name) {
    SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  // A finger put down on the named control through the window's own pointer routing; answers
  // the button it holds (null if the point reaches none).
  engine::Button* HoldOnScreen(const char* name) {
    fingers_.Down(nextFinger_++, CentreOf(name), Screen());
    auto* button = dynamic_cast<engine::Button*>(engine::PickSelectable(CentreOf(name), Screen()));
    return button && button->isHeld() ? button : nullptr;
  }
  void LiftFingers() { fingers_.ReleaseAll(); }

  engine::UiPointer fingers_;
  int nextFinger_ = 0;
};

struct SchemeCase {
  const char* stored;
  bool arrows, wheel;
  // Steers right with the scheme's own on-screen or device input.
  std::function<void(OnScreenControlsTest&)> steerRight;
};

TEST_F(OnScreenControlsTest, EachSchemeShowsItsControlsAndTheyDriveTheTruck) {
  const SchemeCase cases[] = {
      {"Buttons", true, false, [](auto& t) { ASSERT_TRUE(t.HoldOnScreen("rightBtn")); }},
      {"SteeringWheel", false, true,
       [](auto&) {
         // Grab the wheel at its top and drag it a quarter turn clockwise.
         const Vec2 c = CentreOf("steering");
         auto& input = engine::InputState::Current();
         input.SetMouse(c + Vec2(0, 100));
         input.SetMouseButton(0, true);
       }},
      {"Gyro", false, false,
       [](auto&) {
         engine::InputState::Current().SetAcceleration({0.5f, -0.8f, 0});
       }},
  };
  for (const SchemeCase& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Prefs::SetString("Controls", c.stored);
    LoadLevel(1);
    EXPECT_TRUE(Shown("raceBtn") && Shown("brakeBtn"));
    EXPECT_EQ(c.arrows, Shown("leftBtn") && Shown("rightBtn"));
    EXPECT_EQ(c.wheel, Shown("steering"));

    SceneObject* truck = GameManager::Instance->truck.get();
    ASSERT_TRUE(truck);
    const engine::Vec3 start = truck->transform().position();
    engine::Button* gas = HoldOnScreen("raceBtn");
    ASSERT_TRUE(gas) << "the pedal is on top at its centre";
    c.steerRight(*this);
    host_->Step();
    if (c.wheel) engine::InputState::Current().SetMouse(CentreOf("steering") + Vec2(100, 0));
    Seconds(2);
    EXPECT_GT(vehicle::VehicleControls::Read().steer, 0.4f);
    EXPECT_EQ(1, vehicle::VehicleControls::Read().throttle);
    EXPECT_GT(glm::distance(start, truck->transform().position()), 2.0f)
        << "two seconds on the pedal move the truck";
    LiftFingers();
    engine::InputState::Current().Clear();
  }
}

}  // namespace
}  // namespace content::testing
