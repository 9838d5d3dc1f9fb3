#pragma once
// Keeps its object at a fixed pose relative to another object, without being its child: the
// celebration camera of a parking marker follows the marker as it is moved, and stays where it
// was (still showing the bay) when the marker is switched off at the level's end.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class PoseFollower : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Vec3 localPosition{0};  // in the target's frame
  engine::Quat localRotation{1, 0, 0, 0};

  // Takes the pose now (the component also does so every frame while the target lives).
  void Follow();

 protected:
  void OnEnable() override { Follow(); }
  void OnLateStep() override { Follow(); }
};
