#pragma once
// The settings panel: music and effect volumes, the control scheme (steering wheel, touch
// buttons or tilt) and the driving side. Every choice is stored at once; the stored keys are
// the panel's only state, and every showing rebuilds the controls from them without firing
// them.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"

class Settings : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Slider> musicSlider, sfxSlider;
  engine::Ref<engine::Toggle> steering, buttons, gyro;
  engine::Ref<engine::Toggle> rightSide, leftSide;

  void MusicVolume();
  void SFXVolume();
  void SteeringControl();
  void ButtonControl();
  void AccelerometerControl();
  void LeftHandDrive();
  void RigthHandDrive();
  void BackBtn();

 protected:
  void OnEnable() override;
};
