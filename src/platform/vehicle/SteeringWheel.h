#pragma once
// The on-screen steering wheel: a component on an interface element (with a RectTransform).
// A mouse press or touch inside its rectangle grabs it; dragging round its centre turns it and
// the picture turns along; let go, it springs back. Bind it with
// VehicleControls::BindSteeringWheel; the steering-wheel scheme steers with it.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vehicle {

class SteeringWheelModel;

class SteeringWheel final : public engine::Component {
 public:
  SteeringWheel();
  ~SteeringWheel() override;

  float maxAngle() const;
  void setMaxAngle(float degrees);

  // Pointer operations in screen pixels (origin bottom-left), for the test driver and for
  // pointer routing done elsewhere; the component also follows the mouse and touches itself.
  void Press(const engine::Vec2& screenPoint);
  void Drag(const engine::Vec2& screenPoint);
  void Release();

  bool isHeld() const;
  float angle() const;  // degrees, + clockwise
  float steer() const;  // -1 left .. 1 right

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  engine::Vec2 Center() const;
  void FollowPointer();

  std::unique_ptr<SteeringWheelModel> model_;
  enum class Holder { None, Api, Mouse, Touch } holder_ = Holder::None;
  int touchId_ = -1;
};

}  // namespace vehicle
