#include "engine/ui/PauseKey.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kResumeNames{"ResumeBtn", "ResumeButton", "Resume"};
constexpr std::array<std::string_view, 3> kPauseNames{"PauseBtn", "PauseButton", "Pause"};

template <size_t N>
bool NameIn(const std::string& name, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names)
    if (name == n) return true;
  return false;
}

}  // namespace

void PressPauseOrResume() {
  if (!World::Current()) return;
  Button* resume = nullptr;
  Button* pause = nullptr;
  for (Button* b : FindObjectsOfType<Button>()) {
    if (!b->IsInteractable()) continue;
    const std::string& name = b->gameObject()->name();
    if (!resume && NameIn(name, kResumeNames)) resume = b;
    if (!pause && NameIn(name, kPauseNames)) pause = b;
  }
  if (resume)
    resume->Press();
  else if (pause)
    pause->Press();
}

}  // namespace engine
