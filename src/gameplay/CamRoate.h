#pragma once
// The showcase orbit: turns its object (a camera) around a point, slowly by itself, or steered
// by one finger dragged across the screen. While a finger drags, the main camera's field of
// view is kept within 20..60 degrees; otherwise it relaxes back to 60.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class CamRoate : public engine::Component {
 public:
  float TouchRotateSpeed = 5;
  float cameraRotateSpeed = 5;
  // Set in the scene: the point orbited.
  engine::Ref<engine::SceneObject> vehicleRoot;

  // One frame of the orbit: the step `x` in degrees per frame and the field of view after it.
  struct Frame {
    float x;
    float fieldOfView;
  };
  static Frame Orbit(float x, float fieldOfView, const std::vector<engine::Touch>& touches,
                     float dt, float touchRotateSpeed, float cameraRotateSpeed);

  float step() const { return x; }

  static constexpr float kTouchLimit = 2;  // pixels of finger movement a frame that count
  static constexpr float kMinFieldOfView = 20, kMaxFieldOfView = 60;
  static constexpr float kIdleFactor = 0.05f;

 protected:
  void OnUpdate() override;

 private:
  float x = 0;
};
