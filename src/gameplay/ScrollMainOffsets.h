#pragma once
// Scrolls the main texture of the renderer on the same object sideways at a steady speed
// (water, conveyors), in game time.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Renderer;
}

class ScrollMainOffsets : public engine::Component {
 public:
  float scrollSpeed = 0.5f;  // texture repeats per second

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Renderer> rend;
};
