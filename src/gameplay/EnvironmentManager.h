#pragma once
// Start-up of the gameplay scene's environment: switches the environment sets on for the
// level and loads the control scene "GameControl" on top. The control scene is loaded once per
// start of the gameplay scene: a second environment start-up in the same scene only reports
// itself.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class EnvironmentManager : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::SceneObject> offRoadEnv;
  engine::Ref<engine::SceneObject> environment;

  // The start-up that requested the control scene for the loaded gameplay scene.
  static inline engine::Ref<engine::Component> controlSceneLoader;

  // The start-up itself, shared with TerrainOnTrigger: the sets for the stored level, then the
  // control scene on top unless `starter` finds another start-up already did it.
  static void StartUp(engine::Component& starter, engine::SceneObject* environment,
                      engine::SceneObject* offRoadEnv);

  static constexpr const char* kControlScene = "GameControl";

 protected:
  void OnCreate() override;
};
