#pragma once
// A headless engine with the game's content registered and a fresh data folder, for tests
// that load the gameplay scenes in process.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/DriverProcess.h"
#include "content/CoreContent.h"
#include "content/GameplayScenes.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

namespace content::testing {

class GameplayHost : public ::testing::Test {
 protected:
  GameplayHost() {
    engine::Log::SetConsoleEnabled(false);
    engine::HostOptions options;
    options.dataDir = folder_.path().string();
    options.seed = 7;
    options.frameStep = 0.02;
    host_ = std::make_unique<engine::EngineHost>(options);
    RegisterCoreContent();
    RegisterGameplayContent();
  }
  ~GameplayHost() override { host_.reset(); }

  // Loads "GamePlay" for `level` and runs one frame (which adds "GameControl").
  void LoadLevel(int level) {
    engine::Prefs::SetInt("Level", level);
    engine::Prefs::SetInt("UnlockedLevel", level);
    ASSERT_TRUE(host_->world().LoadNow(std::string(kGamePlayScene), engine::LoadMode::Single));
    host_->Step();
  }
  void Seconds(double s) { host_->Steps(static_cast<int>(s / host_->frameStep() + 0.5)); }
  static engine::SceneObject* Find(const char* name) { return engine::FindObject(name, true); }

  app::testing::TempFolder folder_;
  std::unique_ptr<engine::EngineHost> host_;
};

}  // namespace content::testing
