/*
 * Asks the scene registry once, at start, so the target scene must be registered before then.
 */
#include "content/FirstSceneLoader.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"

void FirstSceneLoader::OnStart() {
  if (!engine::Scenes::IsRegistered(_SceneName)) {
    engine::Log::Info("Start-up: no scene \"" + _SceneName + "\" to go on to; staying here");
    return;
  }
  engine::Scenes::Load(_SceneName);
}
