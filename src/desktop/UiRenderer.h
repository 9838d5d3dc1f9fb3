#pragma once
// Draws the interface model with Dear ImGui: every element at its screen rectangle in the
// model's draw order (images, widget looks, labels), an open dropdown's list on top, then the
// pictures of the immediate-mode GUI pass over everything.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "desktop/TextureCache.h"
#include "engine/ui/UiPointer.h"
#include "platform/engine/ui/UiQueries.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Image;
class Text;
class Slider;
class Toggle;
class Dropdown;
}  // namespace engine

namespace engine::desktop {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(SDL_Window* window, SDL_GLContext context);
  void Shutdown();
  // Draws over the bound framebuffer of width x height pixels. guiFrame selects the
  // immediate-mode pictures (those of that frame's GUI pass). A non-empty `notice` is shown
  // in a band at the top, over everything.
  void Render(int width, int height, std::uint64_t guiFrame, TextureCache& textures,
              const UiPointer& pointer, FrameStats& stats, const std::string& notice = {});

 private:
  void DrawElement(ImDrawList& list, const UiElement& element, float scale, TextureCache& textures,
                   const UiPointer& pointer);
  void DrawImage(ImDrawList& list, const Image& image, const Rect& rect, float scale,
                 const Vec4& tint, float rotation, Vec2 pivot, TextureCache& textures);
  void DrawText(ImDrawList& list, const Text& text, const Rect& rect, float scale);
  // The bake to draw a text of this drawn size with.
  ImFont* FontFor(bool bold, float size, std::string_view text) const;
  void DrawSlider(ImDrawList& list, const Slider& slider, const Rect& rect);
  void DrawToggleBox(ImDrawList& list, const Toggle& toggle, const Rect& rect);
  void DrawDropdownList(ImDrawList& list, const Dropdown& dropdown, float scale);
  void DrawNotice(ImDrawList& list, const std::string& notice);
  // Screen rectangle (origin bottom-left) to ImGui corners (origin top-left).
  void Corners(const Rect& r, float& x0, float& y0, float& x1, float& y1) const;
  // Builds the glyph atlas, uploads it as a one-channel texture and frees it from the CPU.
  bool UploadFontAtlas();

  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  ImFont* regularLarge_ = nullptr;  // null when the font file was not found
  ImFont* boldLarge_ = nullptr;
  Vec2 screen_{0};
  unsigned int fontTexture_ = 0;     // GL name of the glyph atlas
  std::vector<UiElement> elements_;  // this frame's, kept for its capacity
  bool ready_ = false;
};

}  // namespace engine::desktop
