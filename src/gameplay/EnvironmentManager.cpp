#include "gameplay/EnvironmentManager.h"

#include "core/StoredKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"

namespace {

// The levels that start with the off-road set switched on.
bool StartsOffRoad(int level) {
  return level == 14 || level == 17;
}

}  // namespace

void EnvironmentManager::OnCreate() {
  StartUp(*this, environment.get(), offRoadEnv.get());
}

void EnvironmentManager::StartUp(engine::Component& starter, engine::SceneObject* environment,
                                 engine::SceneObject* offRoadEnv) {
  if (environment) environment->SetActive(true);
  if (offRoadEnv && StartsOffRoad(StoredKeys::Level.Get())) offRoadEnv->SetActive(true);
  if (controlSceneLoader) {
    engine::Log::Error("A second environment start-up in \"" + starter.gameObject()->name() +
                       "\": the control scene is loaded only once");
    return;
  }
  controlSceneLoader = &starter;
  // An unregistered control scene is reported by the engine; nothing here relies on it.
  engine::Scenes::Load(kControlScene, engine::LoadMode::Additive);
}
