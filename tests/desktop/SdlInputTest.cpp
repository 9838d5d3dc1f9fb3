// The window's input next to the test driver's: with no game controller attached, the window's
// events leave a gamepad that the driver set as it is.
#include <gtest/gtest.h>

#include "desktop/SdlInput.h"
#include "platform/engine/Input.h"

namespace engine::desktop {
namespace {

TEST(SdlInputTest, WithoutAControllerTheWindowLeavesASetGamepadAlone) {
  InputState& input = InputState::Current();
  input.Clear();
  input.SetGamepad(true);
  input.SetGamepadAxis(GamepadAxis::TriggerRight, 1);
  SdlInput window;  // no controller attached
  for (int frame = 0; frame < 3; ++frame) {
    window.BeginEvents();
    window.EndEvents();
  }
  EXPECT_TRUE(Input::gamepadConnected());
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::TriggerRight), 1.0f);
  input.Clear();
}

}  // namespace
}  // namespace engine::desktop
