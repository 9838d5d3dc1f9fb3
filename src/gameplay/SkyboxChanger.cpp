#include "gameplay/SkyboxChanger.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Dropdown.h"

void SkyboxChanger::OnCreate() {
  _dropdown = gameObject()->GetComponent<engine::Dropdown>();
}

void SkyboxChanger::ChangeSkybox() {
  if (!_dropdown) {
    engine::Log::Error("The sky switcher \"" + gameObject()->name() + "\" has no dropdown");
    return;
  }
  const int index = _dropdown->value();
  // A dropdown with more entries than skies must not pick past the end of the list.
  if (index < 0 || index >= static_cast<int>(Skyboxes.size()) || !Skyboxes[index]) {
    engine::Log::Error("No sky " + std::to_string(index) + " among the " +
                       std::to_string(Skyboxes.size()) + " skies; the sky stays as it is");
    return;
  }
  engine::RenderSettings::setSkybox(Skyboxes[index]);
}
