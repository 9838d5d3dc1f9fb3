#pragma once
// A push button. Its label is the Text in its children (see VisibleText). A button can also be
// held down, as the on-screen pedals are: the pointer sets the held state, the vehicle reads it.
#include "platform/engine/Callbacks.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
 public:
  Callbacks<> onClick;
  Callbacks<bool> onHeldChanged;  // true when pressed down, false when let go
  // A back or close button: Escape (a phone's back key) and the gamepad's east button press it
  // while it is shown on top and no pause or resume button is.
  bool cancels = false;

  // A click (by a person's pointer or the test driver). Runs onClick and returns true, or does
  // nothing and returns false when the button is not interactable.
  bool Press();

  // Pointer down (true) or up (false). Going down is refused when not interactable; letting go
  // is always accepted. Returns whether the held state is now what was asked.
  bool SetHeld(bool held);
  // Held down by the pointer and still interactable.
  bool isHeld() const { return held_ && IsInteractable(); }

 protected:
  void OnDisable() override;

 private:
  bool held_ = false;
};

}  // namespace engine
