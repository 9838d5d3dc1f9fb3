#pragma once
// The truck's auto-loading assist: a zone behind the truck that snaps the level's car onto the
// loading deck once the car drives into it. The zone follows the level director's loading
// switch. On the truck's root object.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class AutoLoading : public engine::Component {
 public:
  // Set in the scene: the snap point (world placement given to the car) and the zone object
  // (a trigger volume tagged "AutoLoading").
  engine::Ref<engine::SceneObject> changeCarPos;
  engine::Ref<engine::SceneObject> autoLoadObj;

  // The zone is active exactly while the director's car-loading point is.
  void ActiveUnActiveAutoLoadCollider();
  // Moves the director's car to the snap point; its speed and controls stay as they are.
  void ChangeNewCarPosition();
};
