#pragma once
// The first start-up screen: warms the web view, starts the chain of start-up services and
// shows a staged loading text while they come up, then loads the next scene. The start-up
// chain is raised only here, so each launch passes through this screen exactly once.
#include <memory>
#include <string>

#include "core/FirebaseInit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

class SplashScreen : public engine::Component {
 public:
  // Longest wait for the web-view warm-up, in seconds of the wall clock (the warm-up runs on
  // another thread, in wall time, also when the game runs on a manual clock); past it the
  // screen goes on without.
  static constexpr double kWarmupGiveUpSeconds = 10;
  // The loading screen's stage texts: how many, and how long each shows (game seconds).
  static constexpr int kLoadingStages = 6;
  static constexpr float kStageSeconds = 3;

  // Set in the scene.
  std::string _SceneName = "MainMenu";
  engine::Ref<engine::SceneObject> _SplashScreen;
  engine::Ref<engine::SceneObject> _Loading;
  engine::Ref<engine::Text> _LoadingText;
  std::shared_ptr<FirebaseInit> OnFirebaseAddedEvent;
  double warmupGiveUpSeconds = kWarmupGiveUpSeconds;

 protected:
  void OnStart() override;

 private:
  engine::Routine Loading();
  engine::Routine Stage(const char* text);

  const engine::WaitSeconds adRequestDealy{kStageSeconds};
};
