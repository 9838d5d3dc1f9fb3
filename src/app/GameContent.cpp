#include "app/GameContent.h"

#include "app/DemoScene.h"

// SEAM(content): the game's start-up scene and lasting services come from the content layer.
#if __has_include("content/CoreContent.h")
#include "content/CoreContent.h"
#define HAULPARK_HAS_CONTENT 1
#endif

namespace app {

std::string RegisterGameContent() {
  RegisterDemoScene();
#ifdef HAULPARK_HAS_CONTENT
  return RegisterCoreContent();
#else
  return kDemoScene;
#endif
}

}  // namespace app
