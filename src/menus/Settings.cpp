/*
 * Keeps the settings controls, the running game and the stored keys in step. Showing the panel
 * goes from store to controls, and applies the volumes and control scheme on the way. A handler
 * goes the other way: it applies the new choice, if there is something live to change, and stores
 * it. The driving side is only stored here.
 */
#include "menus/Settings.h"

#include "core/ControlSchemeSetting.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "menus/MenuActions.h"
#include "menus/UIViewController.h"
#include "platform/vehicle/VehicleControls.h"

namespace {

// Sets a switch silently, so rebuilding the panel neither clicks nor stores; an unassigned switch
// is skipped.
void SetOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

void Settings::OnEnable() {
  SoundController& sound = *SoundController::instance;
  // 1. to 2.
  if (musicSlider) {
    musicSlider->SetValueWithoutNotify(StoredKeys::MusicVolume.Get());
    // Applied from the slider rather than the key, so the volume heard matches the position shown.
    sound.SetMusicVolume(musicSlider->value());
  }
  if (sfxSlider) {
    sfxSlider->SetValueWithoutNotify(StoredKeys::SFXVolume.Get());
    sound.SetSFXVolume(sfxSlider->value());
  }
  // 3.
  const std::string side = StoredKeys::DriveSide.Get();
  // An absent or unknown side leaves both switches as they stand.
  if (side == "left" || side == "right") {
    SetOn(rightSide, side == "right");
    SetOn(leftSide, side == "left");
  }
  // 4.
  const std::string scheme = StoredKeys::Controls.Get();
  // Text that FromStored doesn't recognise yields nothing, and then both the live scheme and the
  // three switches stay unchanged. Otherwise all three are set, so exactly the chosen one ends up
  // on.
  if (auto chosen = ControlSchemeSetting::FromStored(scheme)) {
    vehicle::VehicleControls::SetScheme(*chosen);
    SetOn(steering, *chosen == vehicle::ControlScheme::SteeringWheel);
    SetOn(buttons, *chosen == vehicle::ControlScheme::Buttons);
    SetOn(gyro, *chosen == vehicle::ControlScheme::Tilt);
  }
}

void Settings::MusicVolume() {
  if (!musicSlider) return;
  SoundController::instance->SetMusicVolume(musicSlider->value());
  // Stores what the slider holds now, which is the value OnEnable puts back at the next showing.
  StoredKeys::MusicVolume.Set(musicSlider->value());
}

void Settings::SFXVolume() {
  if (!sfxSlider) return;
  SoundController::instance->SetSFXVolume(sfxSlider->value());
  StoredKeys::SFXVolume.Set(sfxSlider->value());
}

void Settings::SteeringControl() {
  menu_actions::PlayButton();
  vehicle::VehicleControls::SetScheme(vehicle::ControlScheme::SteeringWheel);
  // Stored through the ControlSchemeSetting constant, the form in which OnEnable hands the text to
  // FromStored.
  StoredKeys::Controls.Set(ControlSchemeSetting::kSteeringWheel);
}

void Settings::ButtonControl() {
  menu_actions::PlayButton();
  vehicle::VehicleControls::SetScheme(vehicle::ControlScheme::Buttons);
  StoredKeys::Controls.Set(ControlSchemeSetting::kButtons);
}

void Settings::AccelerometerControl() {
  menu_actions::PlayButton();
  vehicle::VehicleControls::SetScheme(vehicle::ControlScheme::Tilt);
  StoredKeys::Controls.Set(ControlSchemeSetting::kGyro);
}

void Settings::LeftHandDrive() {
  menu_actions::PlayButton();
  StoredKeys::DriveSide.Set("left");
}

void Settings::RigthHandDrive() {
  menu_actions::PlayButton();
  StoredKeys::DriveSide.Set("right");
}

void Settings::BackBtn() {
  menu_actions::PlayBack();
  UIViewController::Instance->CloseViews(Views::Settings);
}
