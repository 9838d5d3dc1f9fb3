#pragma once
// Routes a person's pointers (the mouse and each finger) to the interface model: a button is
// held while a pointer that went down on it stays down and is pressed when that pointer is let
// go over it; a slider follows its pointer; a toggle flips and a dropdown opens on release; an
// open dropdown's list takes the next press. Points are screen pixels, origin bottom-left.
// The window and the test driver feed the same one, so both reach the interface alike.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class UiPointer {
 public:
  static constexpr std::int64_t kMouse = -1;

  // The pointers of the one screen, like InputState::Current().
  static UiPointer& Current();

  // Returns true when the interface took the press (the game should not also see it).
  bool Down(std::int64_t pointer, Vec2 point, Vec2 screen);
  void Move(std::int64_t pointer, Vec2 point, Vec2 screen);
  void Up(std::int64_t pointer, Vec2 point, Vec2 screen);
  // Lets go of everything without pressing (focus lost, window closed).
  void ReleaseAll();

  bool IsDown(std::int64_t pointer) const;
  // The widget a pointer holds down, for the pressed look.
  bool IsPressed(const Selectable* widget) const;
  Dropdown* openDropdown() const { return open_.get(); }
  // Option rectangles of an open dropdown's list: under its caption, or above it when the
  // list would leave the screen.
  static Rect OptionRect(const Rect& caption, int index, int count);
  int OptionAt(Vec2 point, Vec2 screen) const;  // -1 outside the open list

 private:
  struct Capture {
    std::int64_t pointer = 0;
    Ref<Selectable> widget;
    int option = -1;  // a pressed option of the open dropdown
  };
  Capture* Find(std::int64_t pointer);
  static void SlideTo(Selectable& widget, Vec2 point, Vec2 screen);

  std::vector<Capture> captures_;
  Ref<Dropdown> open_;
};

}  // namespace engine
