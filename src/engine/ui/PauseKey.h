#pragma once
// What the keys and gamepad buttons that are not driving do in the interface, shared by the
// window and the test driver:
// - Escape (a phone's back key) and a gamepad's Start work the in-game pause button: the resume
//   button when one is shown on top, else the pause button when it is on top; a button hidden
//   under a panel is never pressed. Where neither is shown, Escape works the topmost back or
//   close button (Button::cancels) instead, as the gamepad's east button always does.
// - The arrow keys and the d-pad move a visible focus between the navigable widgets shown on
//   top (buttons, toggles, sliders, dropdowns); Enter and the gamepad's south button press a
//   focused button or toggle and choose a focused dropdown's next option; left and right move
//   a focused slider or dropdown instead of the focus.
#include "platform/engine/Input.h"

namespace engine {

class Selectable;

// Each returns true when it pressed a button.
bool PressPauseOrResume();
// The back or close button drawn last among those shown on top.
bool PressCancel();

// A key or gamepad button went down: what it does in the interface (see above). Driving keys
// and buttons do nothing here.
void InterfaceKeyDown(Key key);
void InterfaceButtonDown(GamepadButton button);

enum class FocusMove { Up, Down, Left, Right };
// Moves the focus to the nearest navigable widget in that direction (from none: to the first
// one, top left), or adjusts a focused slider or dropdown (left, right). Returns false when
// there is no navigable widget.
bool MoveFocus(FocusMove move);
// Presses the focused button or toggle, or moves a focused dropdown on, if it is still
// navigable (from none: focuses the first one and presses nothing). Returns true when it acted.
bool PressFocused();
// The focused widget while it is still shown on top and navigable, else null.
Selectable* FocusedSelectable();
void ClearFocus();

}  // namespace engine
