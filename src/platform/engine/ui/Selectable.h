#pragma once
// Base of the widgets a person operates (buttons, sliders, toggles, dropdowns). A widget takes
// a person's input only while it is interactable, enabled and active in the hierarchy. Values
// set from code are applied whatever the state.
#include "platform/engine/Component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
