#include "app/GameContent.h"

#include "app/DemoScene.h"
#include "content/CoreContent.h"
#include "content/GameplayScenes.h"

namespace app {

std::string RegisterGameContent() {
  RegisterDemoScene();
  RegisterCoreContent();
  RegisterGameplayContent();
  return std::string(kStartupScene);
}

}  // namespace app
