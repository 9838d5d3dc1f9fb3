#pragma once
// Keeps the truck on show inside a narrow screen: the menu camera orbits the stand at the
// distance it was placed at on a landscape screen, and stands farther back on a narrower one
// (a phone held upright), so that the truck's length still fits across. Put it on the camera,
// after the orbit.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class ShowcaseFraming final : public engine::Component {
 public:
  // The point orbited (the stand).
  engine::Ref<engine::SceneObject> pivot;
  // The narrowest screen shape (width over height) the camera's place frames the truck on:
  // every landscape shape down to 4:3 sees it as placed.
  static constexpr float kFramedDownTo = 4.0f / 3.0f;

  // How far back the camera stands on a screen of this shape, as a multiple of its distance.
  static float DistanceFactor(const engine::Vec2& screen);

 protected:
  void OnStart() override;
  void OnLateStep() override;

 private:
  static constexpr float kTolerance = 1e-4f;
  float distance_ = 0;
};
