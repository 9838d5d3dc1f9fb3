/*
 * Fills the current world with the program's scenes and names the one to start in; the scene
 * listing does the same in a temporary engine and reads the names back.
 */
#include "app/GameContent.h"

#include "app/DemoScene.h"
#include "content/CoreContent.h"
#include "content/GameplayScenes.h"
#include "content/RenderShowcase.h"
#include "content/menu/MainMenuScene.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/Log.h"

namespace app {

std::string RegisterGameContent() {
  RegisterDemoScene();
  RegisterCoreContent();
  RegisterGameplayContent();
  RegisterMainMenuScene();
  RegisterRenderShowcase();  // --scene RenderShowcase: every kind of thing the renderer draws
  return std::string(kStartupScene);
}

std::vector<std::string> RegisteredSceneNames() {
  engine::Log::SetConsoleEnabled(false);
  engine::HostOptions options;
  options.openStore = false;
  options.openLogFile = false;
  options.seed = 1;
  engine::EngineHost host(options);
  // The host must already exist here, because registration goes to the current world.
  RegisterGameContent();
  std::vector<std::string> names = host.world().registeredScenes();
  engine::Log::SetConsoleEnabled(true);
  return names;
}

}  // namespace app
