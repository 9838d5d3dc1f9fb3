#pragma once
// The destination arrow of a vehicle. For now only the target that the level director points
// the car's arrow at: the truck's car-loading point while loading is on, else the car parking
// marker. The arrow's own behaviour (showing, hiding and turning it) comes with route guidance.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class ArrowFollowtoDestination : public engine::Component {
 public:
  // Target of a car arrow; written by the level director.
  engine::Ref<engine::SceneObject> lookTransformCar;
};
