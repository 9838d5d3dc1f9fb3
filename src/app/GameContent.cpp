#include "app/GameContent.h"

#include "app/DemoScene.h"
#include "content/CoreContent.h"
#include "content/GameplayScenes.h"
#include "content/RenderShowcase.h"
#include "content/menu/MainMenuScene.h"

namespace app {

std::string RegisterGameContent() {
  RegisterDemoScene();
  RegisterCoreContent();
  RegisterGameplayContent();
  RegisterMainMenuScene();
  RegisterRenderShowcase();  // --scene RenderShowcase: every kind of thing the renderer draws
  return std::string(kStartupScene);
}

}  // namespace app
