#pragma once
// A game session as the program assembles it (the core fixture's host: world, physics, audio on
// the recording device, a fresh store) with the lasting services and the control scene's
// interface built by BuildGameUi. The game's shared-instance slots are cleared around each
// test, since a handle kept from an earlier world could resolve in the next one. The gameplay
// fixture builds on this one.
#include <algorithm>
#include <string>
#include <vector>

#include "content/GameUiBuilder.h"
#include "content/LastingServices.h"
#include "core/CoreFixture.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "gameplay/DialogTextWriter.h"
#include "gameplay/EnvironmentManager.h"
#include "gameplay/GameController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameUIController.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/VehicleControls.h"
#include "remote/FirebaseHandler.h"

namespace gameplay_ui_testing {

// Frames of 5 ms: the typewriter's 0.04 s is exactly eight of them.
inline constexpr double kStep = 0.005;

inline void ClearSlots() {
  GameManager::Instance.reset();
  GameUIController::Instance.reset();
  GameController::Instance.reset();
  EnvironmentManager::controlSceneLoader.reset();
  FirebaseHandler::instance.reset();
}

class GameUiFixture : public core_testing::CoreFixture {
 protected:
  GameUiFixture() {
    ClearSlots();
    vehicle::VehicleControls::Reset();
    EnsureLastingServices();
    engine::Log::SetEnabled(true);  // the logging switch may have turned it off
    // The senders treat analytics as optional: each test adds the sender where it wants one.
    if (FirebaseHandler::instance) engine::Destroy(FirebaseHandler::instance->gameObject());
    FirebaseHandler::instance.reset();
    engine::Scenes::Register("GameControl", [this](engine::Scene&) { BuildControlScene(); });
  }
  void TearDown() override {
    vehicle::VehicleControls::Reset();
    CoreFixture::TearDown();
    ClearSlots();
  }

  // What the control scene holds besides the interface (tests add the level director).
  virtual void BuildControlScene() { BuildGameUi(lines); }

  // Loads the control scene (at the end of one frame) and answers its interface controller.
  GameUIController* LoadUi(int level = 1) {
    // The scenes the interface leaves for, as empty stand-ins (but those a test leaves out).
    for (const char* scene : {"MainMenu", "GamePlay"})
      if (std::find(unloadable.begin(), unloadable.end(), scene) == unloadable.end())
        engine::Scenes::Register(scene, [](engine::Scene&) {});
    StoredKeys::Level.Set(level);
    engine::Scenes::Load("GameControl");
    Step(1);
    return GameUIController::Instance.get();
  }

  void Step(int frames) { Frames(frames, kStep); }
  void Wait(double seconds) { Seconds(seconds, kStep); }

  static engine::SceneObject* Find(std::string_view path) {
    engine::SceneObject* root = engine::FindObject("GameUI", true);
    return root ? root->FindChild(path) : nullptr;
  }
  static bool Active(std::string_view path) {
    engine::SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  static std::string Label(std::string_view path) {
    engine::SceneObject* o = Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no label>";
  }
  static bool Click(std::string_view path) {
    engine::SceneObject* o = Find(path);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
  }
  static std::string ActiveScene() {
    return engine::Scenes::Active() ? engine::Scenes::Active()->name() : "";
  }

  // Times a sound effect has been started, by the sound controller's clip.
  static int Starts(const engine::AudioClipPtr& clip) {
    return clip ? Device().StartCount(clip->name()) : -1;
  }
  static SoundController& Sound() { return *SoundController::instance; }

  // Log lines written since `seq` that equal `text`.
  static int LinesEqual(std::uint64_t seq, std::string_view text) {
    auto lines = engine::Log::Capture().Since(seq).lines;
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.text == text; }));
  }

  std::vector<std::string> lines = std::vector<std::string>(20, "Drive to the parking place");
  // Scenes that LoadUi leaves unregistered, so that loading them fails.
  std::vector<std::string> unloadable;
};

}  // namespace gameplay_ui_testing
