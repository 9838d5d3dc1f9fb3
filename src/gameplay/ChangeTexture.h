#pragma once
// Swaps the main texture of the renderer on the same object; bound to scene controls.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Renderer;
}

class ChangeTexture : public engine::Component {
 public:
  // `texture` names a registered picture.
  void Change_Image(const std::string& texture);

 protected:
  void OnStart() override;

 private:
  engine::Ref<engine::Renderer> m_Renderer;
};
