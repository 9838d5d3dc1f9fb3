/*
 * Collects the pictures drawn during a frame in one shared list, which Commands hands out by frame
 * number. The same state holds the DPI value, while screen sizes are read from Input.
 */
#include "platform/engine/Input.h"
#include "platform/engine/Render.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Pictures.h"

namespace engine {

namespace {
struct GuiState {
  std::vector<Gui::DrawCommand> commands;
  uint64_t frame = 0;
  float dpi = 96;
};
GuiState& State() {
  static GuiState state;
  return state;
}
// Starts a new list when a new frame's GUI pass draws its first picture.
std::vector<Gui::DrawCommand>& ListForThisFrame() {
  GuiState& s = State();
  uint64_t frame = Time::frameCount();
  if (s.frame != frame) {
    s.commands.clear();
    s.frame = frame;
  }
  return s.commands;
}
}  // namespace

void Gui::DrawTexture(const Rect& rect, const Picture& picture) {
  std::shared_ptr<const Picture> shared;
  if (!picture.name.empty()) {
    shared = Pictures::Get(picture.name);
    // The registered picture is shared only if it is this very object. Another one under the same
    // name could show a different image, so the argument is copied instead.
    if (shared.get() != &picture) shared.reset();
  }
  if (!shared) shared = std::make_shared<const Picture>(picture);
  DrawTexture(rect, std::move(shared));
}

void Gui::DrawTexture(const Rect& rect, std::shared_ptr<const Picture> picture) {
  if (!picture || !picture->valid()) return;
  ListForThisFrame().push_back({rect, std::move(picture)});
}

const std::vector<Gui::DrawCommand>& Gui::Commands(uint64_t frame) {
  static const std::vector<DrawCommand> kNone;
  // If nothing was drawn in the asked frame, the list still holds older commands; the number check
  // keeps them out.
  return State().frame == frame ? State().commands : kNone;
}

int Gui::screenWidth() {
  return static_cast<int>(Input::screenSize().x);
}
int Gui::screenHeight() {
  return static_cast<int>(Input::screenSize().y);
}
float Gui::dpi() {
  return State().dpi;
}
void Gui::SetDpi(float dpi) {
  if (dpi > 0) State().dpi = dpi;
}

}  // namespace engine
