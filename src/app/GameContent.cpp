#include "app/GameContent.h"

#include "app/DemoScene.h"
#include "content/CoreContent.h"

namespace app {

std::string RegisterGameContent() {
  RegisterDemoScene();
  RegisterCoreContent();
  return std::string(kStartupScene);
}

}  // namespace app
