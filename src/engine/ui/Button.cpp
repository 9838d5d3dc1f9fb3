/*
 * Presses and new holds need an interactable button, but a release always goes through, so
 * disabling can end a hold.
 */
#include "platform/engine/ui/Button.h"

namespace engine {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

bool Button::SetHeld(bool held) {
  if (held && !IsInteractable()) return false;
  if (held_ == held) return true;
  held_ = held;
  onHeldChanged.Invoke(held);
  return true;
}

void Button::OnDisable() {
  SetHeld(false);
}

}  // namespace engine
