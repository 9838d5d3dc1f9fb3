/*
 * Collects keys, gamepad, on-screen buttons, steering wheel and tilt into one ControlSources,
 * which MapControls turns into a VehicleInput by the current scheme. Scheme, bindings and override
 * live in a single static ControlsState, so a change made through one call holds for later Reads
 * until it is replaced or Reset. An override takes the place of the devices altogether.
 */
#include "platform/vehicle/VehicleControls.h"

#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/vehicle/SteeringWheel.h"
#include "vehicle/ControlMapping.h"

namespace vehicle {

namespace {

// The controls belong to the one running process, as the input devices do.
struct ControlsState {
  ControlScheme scheme = ControlScheme::Buttons;
  engine::Ref<engine::Button> accelerator, brake, left, right;
  engine::Ref<SteeringWheel> wheel;
  TiltStandIn standIn = TiltStandIn::None;
  std::optional<VehicleInput> override;
};

// Built on first use, so it is ready even if called while other statics are being initialised.
ControlsState& State() {
  static ControlsState state;
  return state;
}

// A button that isn't bound counts as not held.
bool Held(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.get();
  return b && b->isHeld();
}

}  // namespace

// An unknown number is logged and the current scheme stays in force.
void VehicleControls::SetScheme(int scheme) {
  if (!IsControlScheme(scheme)) {
    engine::Log::Error("Unknown control scheme " + std::to_string(scheme) + "; keeping " +
                       std::to_string(static_cast<int>(State().scheme)));
    return;
  }
  State().scheme = static_cast<ControlScheme>(scheme);
}

int VehicleControls::scheme() {
  return static_cast<int>(State().scheme);
}

// Replaces the four bindings together, so a screen with fewer buttons must still pass something
// for each.
void VehicleControls::BindButtons(engine::Button* accelerator, engine::Button* brake,
                                  engine::Button* left, engine::Button* right) {
  auto& s = State();
  s.accelerator = accelerator;
  s.brake = brake;
  s.left = left;
  s.right = right;
}

void VehicleControls::BindSteeringWheel(SteeringWheel* wheel) {
  State().wheel = wheel;
}

void VehicleControls::SetTiltStandIn(TiltStandIn standIn) {
  State().standIn = standIn;
}
TiltStandIn VehicleControls::tiltStandIn() {
  return State().standIn;
}

void VehicleControls::SetOverride(const VehicleInput& input) {
  // Clamped on the way in, so Read can hand it out unchecked.
  State().override = input.Clamped();
}
void VehicleControls::ClearOverride() {
  State().override.reset();
}
std::optional<VehicleInput> VehicleControls::overrideInput() {
  return State().override;
}

VehicleInput VehicleControls::Read() {
  using engine::Input;
  using engine::Key;
  const auto& s = State();
  // Returned before any device is read, so the player's own input isn't mixed in.
  if (s.override) return *s.override;
  ControlSources src;
  src.keyUp = Input::GetKey(Key::Up) || Input::GetKey(Key::W);
  src.keyDown = Input::GetKey(Key::Down) || Input::GetKey(Key::S);
  src.keyLeft = Input::GetKey(Key::Left) || Input::GetKey(Key::A);
  src.keyRight = Input::GetKey(Key::Right) || Input::GetKey(Key::D);
  src.keyHandbrake = Input::GetKey(Key::Space);
  src.gamepad = Input::gamepadConnected();
  // Without a gamepad the stick, triggers and its handbrake keep the defaults of ControlSources.
  if (src.gamepad) {
    src.stickX = Input::GetGamepadAxis(engine::GamepadAxis::LeftX);
    src.throttleTrigger = Input::GetGamepadAxis(engine::GamepadAxis::TriggerRight);
    src.brakeTrigger = Input::GetGamepadAxis(engine::GamepadAxis::TriggerLeft);
    src.gamepadHandbrake = Input::GetGamepadButton(engine::GamepadButton::South);
  }
  src.accelerator = Held(s.accelerator);
  src.brakePedal = Held(s.brake);
  src.leftButton = Held(s.left);
  src.rightButton = Held(s.right);
  // A wheel that is unbound or disabled leaves src.wheel at its default, so an angle left on a
  // hidden wheel doesn't steer.
  if (SteeringWheel* w = s.wheel.get(); w && w->isActiveAndEnabled()) src.wheel = w->steer();
  src.tilt = s.standIn == TiltStandIn::MouseX
                 ? MouseTiltSteer(Input::mousePosition(), Input::screenSize())
                 : TiltSteer(Input::acceleration());
  // The sources are gathered whatever the scheme; choosing among them is left to MapControls.
  return MapControls(s.scheme, src);
}

void VehicleControls::Reset() {
  State() = ControlsState{};
}

}  // namespace vehicle
