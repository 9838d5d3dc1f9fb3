/*
 * Connects an on-screen wheel to its pointer: touch, mouse or calling code moves a
 * SteeringWheelModel, and the object is rotated to show the model's angle. holder_ records who has
 * the wheel, and FollowPointer looks for a new grab only while nobody does, so a second finger
 * can't take it over. OnUpdate follows the pointer first, then lets the model spring back, then
 * turns the picture, so a release shows in the same frame.
 */
#include "platform/vehicle/SteeringWheel.h"

#include <memory>

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "vehicle/SteeringWheelModel.h"

namespace vehicle {

using engine::Vec2;

SteeringWheel::SteeringWheel() : model_(std::make_unique<SteeringWheelModel>()) {}
SteeringWheel::~SteeringWheel() = default;

float SteeringWheel::maxAngle() const {
  return model_->maxAngle;
}
void SteeringWheel::setMaxAngle(float degrees) {
  // The lower bound of 1 keeps steer(), which divides by this angle, away from zero.
  model_->maxAngle = degrees > 1 ? degrees : 1;
}

Vec2 SteeringWheel::Center() const {
  return engine::ScreenRectOf(*gameObject(), engine::Input::screenSize()).center();
}

// Marks the wheel as held by code, so FollowPointer leaves it alone until Release is called.
void SteeringWheel::Press(const Vec2& p) {
  holder_ = Holder::Api;
  model_->Press(p, Center());
}
void SteeringWheel::Drag(const Vec2& p) {
  model_->Drag(p, Center());
}
void SteeringWheel::Release() {
  holder_ = Holder::None;
  model_->Release();
}

bool SteeringWheel::isHeld() const {
  return model_->held();
}
float SteeringWheel::angle() const {
  return model_->angle();
}
float SteeringWheel::steer() const {
  return model_->steer();
}

void SteeringWheel::FollowPointer() {
  using engine::Input;
  const engine::Rect rect = engine::ScreenRectOf(*gameObject(), Input::screenSize());
  const Vec2 center = rect.center();
  switch (holder_) {
    case Holder::Api:
      return;
    case Holder::Mouse:
      if (Input::GetMouseButton(0)) {
        model_->Drag(Input::mousePosition(), center);
      } else {
        holder_ = Holder::None;
        model_->Release();
      }
      return;
    case Holder::Touch: {
      for (const auto& t : Input::touches()) {
        if (t.id != touchId_) continue;
        if (t.phase == engine::Touch::Phase::Ended) break;
        model_->Drag(t.position, center);
        return;
      }
      // Reached when the finger has ended or its id is no longer listed, so a touch that vanishes
      // also lets go.
      holder_ = Holder::None;
      model_->Release();
      return;
    }
    case Holder::None:
      break;
  }
  // Touches are tried before the mouse. Only the grab must lie inside the rectangle; the drag may
  // leave it.
  for (const auto& t : Input::touches()) {
    if (t.phase == engine::Touch::Phase::Began && rect.Contains(t.position)) {
      holder_ = Holder::Touch;
      touchId_ = t.id;
      model_->Press(t.position, center);
      return;
    }
  }
  if (Input::GetMouseButtonDown(0) && rect.Contains(Input::mousePosition())) {
    holder_ = Holder::Mouse;
    model_->Press(Input::mousePosition(), center);
  }
}

void SteeringWheel::OnUpdate() {
  FollowPointer();
  model_->Update(engine::Time::unscaledDeltaTime());
  // The picture turns with the wheel (about the screen's normal, clockwise for positive angles).
  transform().setLocalRotation(engine::EulerDegrees(0, 0, -model_->angle()));
}

// Without this holder_ and the model would still count as held when the wheel is enabled again.
void SteeringWheel::OnDisable() {
  Release();
}

}  // namespace vehicle
