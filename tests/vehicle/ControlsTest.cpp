// Control schemes and their input sources: each scheme steers from its own source, the pedals,
// keyboard and gamepad work in all of them, and the override replaces everything.
#include <gtest/gtest.h>

#include "engine_core/WorldFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleControls.h"
#include "vehicle/ControlMapping.h"
#include "vehicle/SteeringWheelModel.h"

namespace vehicle {
namespace {

using engine::Vec2;

TEST(ControlMapping, EachSchemeSteersFromItsOwnSource) {
  ControlSources all;  // every steering source says something different
  all.rightButton = true;
  all.tilt = -0.5f;
  all.wheel = 0.25f;
  EXPECT_FLOAT_EQ(1.0f, MapControls(ControlScheme::Buttons, all).steer);
  EXPECT_FLOAT_EQ(-0.5f, MapControls(ControlScheme::Tilt, all).steer);
  EXPECT_FLOAT_EQ(0.25f, MapControls(ControlScheme::SteeringWheel, all).steer);

  ControlSources left;
  left.leftButton = true;
  EXPECT_FLOAT_EQ(-1.0f, MapControls(ControlScheme::Buttons, left).steer);
  // The held left button must not leak into the tilt scheme, whose own source still has its
  // default of 0.
  EXPECT_FLOAT_EQ(0.0f, MapControls(ControlScheme::Tilt, left).steer);
}

TEST(ControlMapping, PedalsKeyboardAndGamepadWorkInEveryScheme) {
  for (ControlScheme scheme :
       {ControlScheme::Buttons, ControlScheme::Tilt, ControlScheme::SteeringWheel}) {
    ControlSources pedal;
    pedal.accelerator = true;
    EXPECT_EQ(1, MapControls(scheme, pedal).throttle);
    ControlSources keys;
    keys.keyDown = keys.keyLeft = keys.keyHandbrake = true;
    const VehicleInput k = MapControls(scheme, keys);
    EXPECT_EQ(1, k.brake);
    EXPECT_EQ(-1, k.steer);
    EXPECT_TRUE(k.handbrake);
    ControlSources pad;
    pad.gamepad = true;
    pad.stickX = 1;
    pad.throttleTrigger = 0.5f;
    const VehicleInput g = MapControls(scheme, pad);
    EXPECT_FLOAT_EQ(scheme == ControlScheme::Tilt ? 0 : 1, g.steer);  // tilt: via the tilt only
    // Half a trigger comes out near 0.47, and the tolerance of 0.01 rules out the raw 0.5 being
    // passed straight through.
    EXPECT_NEAR(0.47f, g.throttle, 0.01f);
  }
  ControlSources idle;
  idle.gamepad = true;
  idle.stickX = 0.1f;  // inside the dead zone
  EXPECT_EQ(0, MapControls(ControlScheme::Buttons, idle).steer);
}

TEST(ControlMapping, TiltAndItsDesktopStandIn) {
  // The sideways x part sets the steering: 0.02 still counts as exactly level, 0.25 gives more
  // than 0.3 to the right, and -0.8 is already full left.
  EXPECT_EQ(0, TiltSteer({0.02f, -1, 0}));
  EXPECT_GT(TiltSteer({0.25f, -0.9f, 0}), 0.3f);
  EXPECT_EQ(-1, TiltSteer({-0.8f, -0.6f, 0}));
  // The mouse's x position across the screen stands for the tilt: 960 of 1920 is the middle and
  // gives 0, the right edge gives 1, and 480, half way to the left edge, gives less than -0.4.
  EXPECT_EQ(0, MouseTiltSteer({960, 500}, {1920, 1080}));
  EXPECT_EQ(1, MouseTiltSteer({1920, 500}, {1920, 1080}));
  EXPECT_LT(MouseTiltSteer({480, 500}, {1920, 1080}), -0.4f);
}

TEST(SteeringWheelModel, ClockwiseDragSteersRightAcrossTheHalfTurnAndSpringsBack) {
  SteeringWheelModel m;
  const Vec2 c(100, 100);
  // Screen y grows upwards here, so y 200 lies above the centre at 100 and a move to the right
  // from there is clockwise.
  m.Press({100, 200}, c);  // top of the wheel
  m.Drag({200, 100}, c);   // a quarter turn clockwise
  EXPECT_NEAR(90, m.angle(), 1e-3);
  m.Drag({100, 0}, c);
  m.Drag({0, 100}, c);  // past the half turn: no jump from the angle wrap
  // Three quarter turns add up to 270 degrees, held at the 180 of full lock. An angle taken afresh
  // from the pointer would read -90 here and steer the wrong way.
  EXPECT_NEAR(180, m.angle(), 1e-3);
  EXPECT_NEAR(1, m.steer(), 1e-5);
  m.Drag({100, 200}, c);  // beyond full lock stays at full lock
  EXPECT_NEAR(180, m.angle(), 1e-3);
  // This point is under 6 units from the centre, where a tiny move of the pointer would swing the
  // angle wildly.
  m.Drag({105, 103}, c);  // too near the centre: ignored
  EXPECT_NEAR(180, m.angle(), 1e-3);
  m.Release();
  m.Update(0.2f);
  // The wheel returns at a constant rate, so 0.2 s takes off exactly returnSpeed * 0.2 degrees.
  EXPECT_NEAR(180 - m.returnSpeed * 0.2f, m.angle(), 1e-3);
  m.Update(1);
  // The exact 0 shows that the spring stops at the centre and does not overshoot to the other side
  // in a long step.
  EXPECT_EQ(0, m.angle());
}

class VehicleControlsTest : public engine::testing::WorldFixture {
 protected:
  // Bindings, scheme, override and pressed keys live in process-wide state, not in the fixture.
  // They are cleared before and after each test so that neither an earlier test nor a failed one
  // can colour the next.
  VehicleControlsTest() {
    VehicleControls::Reset();
    engine::InputState::Current().Clear();
  }
  ~VehicleControlsTest() override {
    VehicleControls::Reset();
    engine::InputState::Current().Clear();
  }
  engine::Button* MakeButton(const char* name) {
    return engine::CreateObject(name)->AddComponent<engine::Button>();
  }
};

TEST_F(VehicleControlsTest, HeldOnScreenButtonsDriveAndSteerInTheButtonScheme) {
  engine::Button* accel = MakeButton("Accelerator");
  engine::Button* brake = MakeButton("Brake");
  engine::Button* left = MakeButton("Left");
  engine::Button* right = MakeButton("Right");
  VehicleControls::BindButtons(accel, brake, left, right);
  EXPECT_EQ(VehicleInput{}, VehicleControls::Read());
  accel->SetHeld(true);
  left->SetHeld(true);
  // The fields run throttle, brake, steer, handbrake, so this is full throttle with full left.
  EXPECT_EQ((VehicleInput{1, 0, -1, false}), VehicleControls::Read());
  VehicleControls::SetScheme(ControlScheme::Tilt);  // left button no longer steers
  // The tilt points right while the left button is still held, so a button that leaked through
  // would show in the sign of the steer.
  engine::InputState::Current().SetAcceleration({0.5f, -0.8f, 0});
  EXPECT_EQ((VehicleInput{1, 0, 1, false}), VehicleControls::Read());
  accel->interactable = false;  // a button that cannot be used is not held
  EXPECT_EQ(0, VehicleControls::Read().throttle);
  // The binding made above still names this button, so Read() has to cope with a bound button
  // whose object is gone and report no brake.
  engine::Destroy(brake->gameObject());
  brake = nullptr;
  EXPECT_EQ(0, VehicleControls::Read().brake);
}

TEST_F(VehicleControlsTest, SchemeIsKeptForTheProcessAndBadValuesAreRefused) {
  EXPECT_EQ(0, VehicleControls::scheme());
  VehicleControls::SetScheme(2);
  EXPECT_EQ(2, VehicleControls::scheme());
  // The sequence number marks where the log stands now, so only lines written by the two refused
  // calls below are counted, one for each.
  const uint64_t from = engine::Log::Capture().NextSeq();
  VehicleControls::SetScheme(3);
  VehicleControls::SetScheme(-1);
  EXPECT_EQ(2, VehicleControls::scheme());
  EXPECT_EQ(2u, engine::Log::Capture().Since(from).lines.size());
}

TEST_F(VehicleControlsTest, OverrideReplacesEveryLiveSourceUntilCleared) {
  engine::InputState::Current().SetKey(engine::Key::W, true);
  EXPECT_EQ(1, VehicleControls::Read().throttle);
  // W stays down throughout: the override must hide its throttle, and an out-of-range steer of 2
  // is limited to 1. Once cleared, the same key counts again without a new press.
  VehicleControls::SetOverride({0, 0.5f, 2, false});
  EXPECT_EQ((VehicleInput{0, 0.5f, 1, false}), VehicleControls::Read());
  VehicleControls::ClearOverride();
  EXPECT_EQ(1, VehicleControls::Read().throttle);
}

TEST_F(VehicleControlsTest, DraggedOnScreenWheelSteersInTheWheelScheme) {
  engine::SceneObject* canvas = engine::CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* ui = engine::CreateObject("Wheel", canvas);
  auto* rect = ui->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {300, 300};
  auto* wheel = ui->AddComponent<SteeringWheel>();
  VehicleControls::BindSteeringWheel(wheel);
  VehicleControls::SetScheme(ControlScheme::SteeringWheel);
  Frames(1);
  const Vec2 c = engine::ScreenRectOf(*ui, engine::Input::screenSize()).center();
  auto& input = engine::InputState::Current();
  input.SetMouse(c + Vec2(0, 100));
  input.SetMouseButton(0, true);
  // The press gets a frame of its own, so the wheel takes hold at the top and the next move counts
  // as a drag from there.
  Frames(1);
  ASSERT_TRUE(wheel->isHeld());
  input.SetMouse(c + Vec2(100, 0));  // a quarter turn clockwise
  Frames(1);
  // A quarter turn is 90 of the 180 degrees to full lock, hence 0.5.
  EXPECT_NEAR(0.5f, VehicleControls::Read().steer, 1e-3);
  // The wheel is still held and turned here, yet it must count for nothing until its scheme is
  // chosen again.
  VehicleControls::SetScheme(ControlScheme::Buttons);
  EXPECT_EQ(0, VehicleControls::Read().steer);
  VehicleControls::SetScheme(ControlScheme::SteeringWheel);
  input.SetMouseButton(0, false);
  // Letting go does not centre the wheel at once; the second gives the spring time to bring it
  // back to 0.
  Seconds(1);
  EXPECT_FALSE(wheel->isHeld());
  EXPECT_EQ(0, VehicleControls::Read().steer);
}

}  // namespace
}  // namespace vehicle
