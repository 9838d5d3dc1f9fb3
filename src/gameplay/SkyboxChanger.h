#pragma once
// The sky switcher: its dropdown's entries name the skies of `Skyboxes` one to one, in order;
// choosing one makes it the scene's sky.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Render.h"

namespace engine {
class Dropdown;
}

class SkyboxChanger : public engine::Component {
 public:
  std::vector<engine::MaterialPtr> Skyboxes;

  // Bound to the dropdown's value change.
  void ChangeSkybox();

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::Dropdown> _dropdown;
};
