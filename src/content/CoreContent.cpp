/*
 * Ties building to scene loads: EnsureLastingServices runs from both the before-load hook and the
 * start-up scene's builder, so it must stay harmless when repeated.
 */
#include "content/CoreContent.h"

#include <string>

#include "content/LastingServices.h"
#include "content/ads/AdsControllerPrefab.h"
#include "content/menu/StartupScreens.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

void RegisterCoreContent() {
  content::RegisterAdsControllerPrefab();
  engine::Scenes::Register(std::string(kStartupScene), [](engine::Scene&) {
    EnsureLastingServices();
    BuildSplashScreen();
  });
  RegisterPrivacyScene();
  engine::Scenes::SetBeforeLoad([](std::string_view) { EnsureLastingServices(); });
}
