#pragma once
// Base of the widgets a person operates (buttons, sliders, toggles, dropdowns). A widget takes
// a person's input only while it is interactable, enabled and active in the hierarchy. Values
// set from code are applied whatever the state.
#include "platform/engine/Component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  // A keyboard or gamepad can move its focus onto it (panel and menu buttons); held controls
  // such as on-screen pedals are left out.
  bool navigable = true;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
