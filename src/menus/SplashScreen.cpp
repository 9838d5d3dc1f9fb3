#include "menus/SplashScreen.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "ads/AdsController.h"
#include "ads/WebviewWarmer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"

namespace {
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}
}  // namespace

void SplashScreen::OnStart() {
  StartRoutine(Loading());
}

engine::Routine SplashScreen::Stage(const char* text) {
  if (_LoadingText) _LoadingText->text = text;
  co_await adRequestDealy;
}

engine::Routine SplashScreen::Loading() {
  // 1. The splash picture while the web view warms up; a warm-up that never answers is given
  //    up after a while so the game still starts.
  if (_SplashScreen) _SplashScreen->SetActive(true);
  if (_Loading) _Loading->SetActive(false);
  WebviewWarmer::PreWarming();
  const auto giveUpAt =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(warmupGiveUpSeconds);
  co_await engine::WaitUntil([giveUpAt] {
    return WebviewWarmer::IsOpertaionCompleted() || std::chrono::steady_clock::now() >= giveUpAt;
  });
  if (!WebviewWarmer::IsOpertaionCompleted())
    engine::Log::Error("The web view warm-up did not finish within " +
                       SecondsText(warmupGiveUpSeconds) + " s; starting without it");
  // 2.
  co_await engine::WaitSeconds(0.5f);
  // 3. The start-up chain: analytics, remote configuration, crash reporting, ads.
  if (OnFirebaseAddedEvent) OnFirebaseAddedEvent->InvokeEvent();
  co_await engine::WaitSeconds(6);
  // 4. to 9. The stage texts, 3 s each; the app-open ad is asked for at the fourth.
  if (_SplashScreen) _SplashScreen->SetActive(false);
  if (_Loading) _Loading->SetActive(true);
  co_await Stage("Initialize Game... ");
  co_await Stage("Loading Shaders... ");
  co_await Stage("Update Materials... ");
  if (AdsController* ads = AdsController::Instance()) ads->ShowOpenApp();
  co_await Stage("Loading Scene Setting... ");
  co_await Stage("Update Player Setting... ");
  co_await Stage("Scene Ready... ");
  // 10.
  engine::Scenes::LoadInBackground(_SceneName);
}
