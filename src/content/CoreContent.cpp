#include "content/CoreContent.h"

#include <string>

#include "content/FirstSceneLoader.h"
#include "content/LastingServices.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

void RegisterCoreContent() {
  engine::Scenes::Register(std::string(kStartupScene), [](engine::Scene&) {
    EnsureLastingServices();
    engine::CreateObject("FirstSceneLoader")->AddComponent<FirstSceneLoader>();
  });
  engine::Scenes::SetBeforeLoad([](std::string_view) { EnsureLastingServices(); });
}
