#pragma once
// A headless world with a fresh store, the lasting services and the game's registered scenes
// (start-up screens, menu, gameplay), the Android stand-in back to a succeeding plug-in and
// the web-view warm-up not yet started, as at a new launch.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ads/WebviewWarmer.h"
#include "core/CoreFixture.h"
#include "core/CoroutineRunner.h"
#include "core/CurrencyController.h"
#include "core/SoundController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "services/android/AndroidStandIn.h"

namespace menus_testing {

class MenuFixture : public core_testing::CoreFixture {
 protected:
  MenuFixture() {
    android::standin::Reset();
    WebviewWarmer::Forget();
    engine::Application::ClearOpenedUrls();
    engine::Application::ClearQuitRequest();
  }
  void TearDown() override {
    CoreFixture::TearDown();
    android::standin::Reset();
    WebviewWarmer::Forget();
  }

  // The warm-up answers from the user-interface thread in wall time: frames go on until it
  // has finished (or, generously for a loaded machine, half a minute of wall time has passed).
  void FramesUntilWarmedUp() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!WebviewWarmer::IsOpertaionCompleted() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frames(1);
    }
  }

  static std::string ActiveScene() {
    engine::Scene* scene = engine::Scenes::Active();
    return scene ? scene->name() : "";
  }
  static bool Shown(const char* name) {
    engine::SceneObject* o = engine::FindObject(name, true);
    return o && o->activeInHierarchy();
  }
  static std::string TextOf(const char* name) {
    engine::SceneObject* o = engine::FindObject(name, true);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no label " + std::string(name) + ">";
  }
  // Presses the active button named `name` as a person would.
  static bool Click(const char* name) {
    engine::SceneObject* o = engine::FindObject(name);
    auto* button = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
  }
  static std::vector<std::string> TextsSince(std::uint64_t seq) {
    std::vector<std::string> out;
    for (auto& line : LinesSince(seq)) out.push_back(line.text);
    return out;
  }
  static bool Logged(std::uint64_t seq, const std::string& text) {
    for (auto& line : LinesSince(seq))
      if (line.text == text) return true;
    return false;
  }
};

}  // namespace menus_testing
