#pragma once
// A switch volume of the off-road trail that also starts the environment, as EnvironmentManager
// does (a scene holds one start-up: either this or an EnvironmentManager). Entered by a player
// vehicle, a volume tagged "OffRoad" switches the off-road set and its collider set on, one
// tagged "ONRoad" switches the off-road set off and the on-road collider set on; either way the
// volume then switches itself off, so it acts once.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class TerrainOnTrigger : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::SceneObject> offRoadEnv;
  engine::Ref<engine::SceneObject> offTerrainCol;
  engine::Ref<engine::SceneObject> onTerrainCol;
  engine::Ref<engine::SceneObject> environment;

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
