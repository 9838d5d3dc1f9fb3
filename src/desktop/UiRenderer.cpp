/*
 * Draws the whole interface through ImGui's draw lists, using none of its widgets. Init loads the
 * fonts and bakes them into one texture; Render then starts an ImGui frame, walks the collected
 * elements in order and hands the result to the OpenGL backend. Paint order is call order:
 * elements, focus ring, open dropdown list and GUI pictures share the background list, and the
 * notice goes on the foreground list. Layout rectangles have y up and ImGui has y down, so they
 * pass through Corners or an equal flip. The OpenGL context must be current throughout.
 */
#include "desktop/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/ui/FontFiles.h"
#include "engine/ui/PauseKey.h"
#include "platform/engine/Log.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"

namespace engine::desktop {

namespace {

constexpr float kFontPixels = 40;
// Titles and big figures are drawn from a second, larger bake of the ASCII letters, so they
// stay sharp instead of being blown up from the small one.
constexpr float kLargeFontPixels = 96;
constexpr float kLargeFrom = 60;  // drawn size in pixels from which the large bake is used
constexpr float kPi = 3.14159265f;

// What the interface writes: Latin (also for names and texts from data and remote values),
// punctuation, the euro sign and the symbols on the game's buttons (play, star, heart, gear,
// close).
const ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x205E, 0x20AC, 0x20AC,
                                0x25B6, 0x25B6, 0x2605, 0x2605, 0x2665, 0x2665,
                                0x2699, 0x2699, 0x2715, 0x2715, 0};
const ImWchar kLargeGlyphRanges[] = {0x0020, 0x007E, 0};

ImU32 ToImColor(const Vec4& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// ImGui carries texture ids as pointers; the GL name travels as the pointer's value and is never
// dereferenced.
ImTextureID ToTextureId(GLuint texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

// The atlas keeps the ranges pointer until the glyphs are baked, so the array must outlive this
// call; the static tables above do.
ImFont* LoadFont(ImGuiIO& io, bool bold, float pixels, const ImWchar* ranges) {
  const std::string path = InterfaceFontFile(bold);
  if (path.empty()) {
    Log::Error("No DejaVu Sans font found (install fonts-dejavu-core)");
    return nullptr;
  }
  ImFontConfig config;
  config.OversampleH = 1;  // drawn at about its own size: no sub-pixel copies needed
  config.OversampleV = 1;
  return io.Fonts->AddFontFromFileTTF(path.c_str(), pixels, &config, ranges);
}

// Turns counter-clockwise where y points up: with c = 0 and s = 1, a point 10 to the right of the
// pivot lands 10 above it.
Vec2 Rotate(Vec2 p, Vec2 pivot, float c, float s) {
  Vec2 d = p - pivot;
  return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

}  // namespace

UiRenderer::~UiRenderer() {
  Shutdown();
}

// Fonts have to be added before UploadFontAtlas bakes them. On failure ready_ stays false, which
// turns Render and Shutdown into no-ops.
bool UiRenderer::Init(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the interface keeps no layout file
  io.LogFilename = nullptr;
  // Keeps ImGui's SDL backend from changing the mouse cursor.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  regular_ = LoadFont(io, false, kFontPixels, kGlyphRanges);
  bold_ = LoadFont(io, true, kFontPixels, kGlyphRanges);
  if (regular_) regularLarge_ = LoadFont(io, false, kLargeFontPixels, kLargeGlyphRanges);
  if (bold_) boldLarge_ = LoadFont(io, true, kLargeFontPixels, kLargeGlyphRanges);
  // After these two lines regular_ and bold_ are both set, which DrawNotice and DrawDropdownList
  // rely on without checking. The large fonts may stay null; FontFor handles that.
  if (!regular_) regular_ = io.Fonts->AddFontDefault();
  if (!bold_) bold_ = regular_;
  // The order counts: UploadFontAtlas has the OpenGL backend create its device objects, so that
  // backend must be initialised first.
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330") ||
      !UploadFontAtlas()) {
    Log::Error("The interface renderer did not start");
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

// ImGui's OpenGL backend would convert the atlas to RGBA (four times the bytes) and keep both
// copies in memory. It is handed a 1x1 stand-in instead when it makes its device objects; the
// interface draws with a one-channel texture whose red channel reads as alpha over white.
bool UiRenderer::UploadFontAtlas() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  unsigned char* alpha = nullptr;
  int width = 0, height = 0;
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;  // as tall as the glyphs need
  atlas.GetTexDataAsAlpha8(&alpha, &width, &height);
  if (!alpha) return false;
  Log::Debug("Glyph atlas " + std::to_string(width) + "x" + std::to_string(height));
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A coverage byte of 128 is sampled as (1, 1, 1, 0.5), so ImGui's usual product of vertex colour
  // and texture works unchanged.
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // Rows hold one byte per pixel, so a width that is no multiple of four would be read skewed
  // under GL's default alignment of 4, which is restored afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

  unsigned int standIn = 0xFFFFFFFFu;
  // With this pointer already set, the atlas skips its RGBA conversion and the backend uploads
  // this one pixel.
  atlas.TexPixelsRGBA32 = &standIn;
  atlas.TexWidth = atlas.TexHeight = 1;
  const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
  // standIn lives on this stack frame, so the pointer must be cleared before ClearTexData, which
  // frees whatever it finds there.
  atlas.TexPixelsRGBA32 = nullptr;  // not ImGui's to free
  atlas.TexWidth = width;
  atlas.TexHeight = height;
  // Also frees the buffer behind alpha, which is why the upload comes earlier.
  atlas.ClearTexData();
  atlas.ClearInputData();  // the font files' bytes: the glyphs are baked
  // Has to follow CreateDeviceObjects, which sets the atlas id to the backend's own one-pixel
  // texture.
  atlas.SetTexID(ToTextureId(fontTexture_));
  return made;
}

// Releases in reverse order of Init, with the ImGui context last because both backends keep their
// state in it. The backend does not know fontTexture_, so it is deleted here. A repeated call
// returns at once.
void UiRenderer::Shutdown() {
  if (!ready_) return;
  if (fontTexture_) {
    glDeleteTextures(1, &fontTexture_);
    fontTexture_ = 0;
  }
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
}

// Converts a rectangle with a bottom-left origin to ImGui's top-left one; y0 is the upper edge. On
// a screen 600 high, y = 50 with height 100 gives y0 = 450 and y1 = 550.
void UiRenderer::Corners(const Rect& r, float& x0, float& y0, float& x1, float& y1) const {
  x0 = r.x;
  x1 = r.x + r.width;
  y0 = screen_.y - (r.y + r.height);
  y1 = screen_.y - r.y;
}

void UiRenderer::Render(int width, int height, std::uint64_t guiFrame, TextureCache& textures,
                        const UiPointer& pointer, FrameStats& stats, const std::string& notice) {
  if (!ready_) return;
  screen_ = Vec2(static_cast<float>(width), static_cast<float>(height));
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Replaces the window size that the SDL backend has just filled in, so one ImGui unit is one
  // drawable pixel. It must sit between that backend's NewFrame and ImGui's own.
  io.DisplaySize = ImVec2(screen_.x, screen_.y);
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();

  const Canvas* canvas = nullptr;
  float scale = 1;
  CollectUiElements(screen_, elements_);
  for (const UiElement& element : elements_) {
    // The scale is worked out again only when the canvas changes from one element to the next;
    // elements without a canvas use 1.
    if (element.canvas != canvas) {
      canvas = element.canvas;
      scale = canvas ? canvas->ScaleFactor(screen_) : 1;
    }
    DrawElement(list, element, scale, textures, pointer);
  }
  // The keyboard and gamepad focus: a bright ring round the focused button, over everything.
  if (const Selectable* focused = FocusedSelectable()) {
    float x0, y0, x1, y1;
    Corners(ScreenRectOf(*focused->gameObject(), screen_), x0, y0, x1, y1);
    const float grow = std::max(4.0f, 0.04f * std::min(x1 - x0, y1 - y0));
    const float thickness = std::max(3.0f, 0.5f * grow);
    list.AddRect(ImVec2(x0 - grow, y0 - grow), ImVec2(x1 + grow, y1 + grow),
                 ToImColor({1, 0.85f, 0.2f, 1}), 2 * grow, ImDrawFlags_RoundCornersAll, thickness);
  }
  // Drawn after the elements so that the open list covers whatever lies beneath it.
  if (Dropdown* open = pointer.openDropdown(); open && open->gameObject()->activeInHierarchy()) {
    const Canvas* c = open->gameObject()->GetComponentInParent<Canvas>();
    DrawDropdownList(list, *open, c ? c->ScaleFactor(screen_) : 1);
  }

  // The immediate-mode pictures of the GUI pass, in screen pixels from the top-left corner.
  for (const Gui::DrawCommand& command : Gui::Commands(guiFrame)) {
    GLuint texture = textures.For(command.picture);
    if (!texture) continue;
    const Rect& r = command.rect;
    // Picture rows run bottom to top, so v = 1 belongs to the upper edge.
    list.AddImage(ToTextureId(texture), ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                  ImVec2(0, 1), ImVec2(1, 0));
  }

  if (!notice.empty()) DrawNotice(*ImGui::GetForegroundDrawList(), notice);

  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  // Each command in a draw list counts as one draw call. The full uiDrawCalls sum is then added to
  // drawCalls, so uiDrawCalls must be zero on entry or earlier calls count twice.
  for (int i = 0; i < data->CmdListsCount; ++i)
    stats.uiDrawCalls += data->CmdLists[i]->CmdBuffer.Size;
  stats.drawCalls += stats.uiDrawCalls;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

void UiRenderer::DrawNotice(ImDrawList& list, const std::string& notice) {
  // 3.5% of the screen height: about 38 pixels at 1080, with the floor of 18 taking over below
  // roughly 514.
  const float size = std::max(18.0f, screen_.y * 0.035f);
  const ImVec2 text = bold_->CalcTextSizeA(size, FLT_MAX, 0, notice.c_str());
  const float pad = size * 0.6f;
  const float x0 = (screen_.x - text.x) * 0.5f - pad, y0 = size * 0.5f;
  // Rounded outwards to whole pixels, so the box edges stay crisp and the text keeps its padding.
  const ImVec2 from(std::floor(x0), std::floor(y0));
  const ImVec2 to(std::ceil(x0 + text.x + 2 * pad), std::ceil(y0 + text.y + pad));
  list.AddRectFilled(from, to, IM_COL32(150, 24, 24, 235), size * 0.4f);
  list.AddText(bold_, size, ImVec2(from.x + pad, from.y + pad * 0.5f), IM_COL32(255, 255, 255, 255),
               notice.c_str());
}

// Paints one object in layers: its images, then the built-in look of a slider, toggle or dropdown,
// then its texts, so labels end up on top whatever the component order.
void UiRenderer::DrawElement(ImDrawList& list, const UiElement& element, float scale,
                             TextureCache& textures, const UiPointer& pointer) {
  const SceneObject& object = *element.object;
  const Rect& rect = element.rect;
  // Skips an element only when neither side is positive; one with a single flat side still goes
  // on.
  if (rect.width <= 0 && rect.height <= 0) return;

  // The widget on this object tints its own picture: darker while held, faded when it cannot
  // be used.
  Vec4 tint(1);
  const Selectable* widget = object.GetComponent<Selectable>();
  // A disabled widget component leaves the picture untinted, unlike an enabled one that cannot be
  // interacted with.
  if (widget && widget->enabled()) {
    if (!widget->IsInteractable())
      tint = Vec4(0.78f, 0.78f, 0.78f, 0.5f);
    else if (pointer.IsPressed(widget))
      tint = Vec4(0.78f, 0.78f, 0.78f, 1);
    else if (const auto* button = dynamic_cast<const Button*>(widget); button && button->isHeld())
      tint = Vec4(0.78f, 0.78f, 0.78f, 1);
  }
  const float rotation = glm::radians(object.transform().localEulerAngles().z);
  // The pivot is a fraction of the rectangle, (0.5, 0.5) being its centre; without a RectTransform
  // the centre is used. Rotation reaches DrawImage alone, so texts and widget graphics stay
  // upright.
  Vec2 pivot = rect.center();
  if (const auto* rt = object.GetComponent<RectTransform>())
    pivot = Vec2(rect.x + rt->pivot.x * rect.width, rect.y + rt->pivot.y * rect.height);

  // Walks the components in place: the per-frame path allocates nothing.
  for (const auto& c : object.components())
    if (const auto* image = dynamic_cast<const Image*>(c.get());
        image && !image->isDestroyed() && image->enabled())
      DrawImage(list, *image, rect, scale, tint, rotation, pivot, textures);
  if (const auto* slider = dynamic_cast<const Slider*>(widget); slider && slider->enabled())
    DrawSlider(list, *slider, rect);
  // A toggle with a checkmark of its own gets no built-in box.
  if (const auto* toggle = dynamic_cast<const Toggle*>(widget);
      toggle && toggle->enabled() && !toggle->checkmark)
    DrawToggleBox(list, *toggle, rect);
  if (const auto* dropdown = dynamic_cast<const Dropdown*>(widget);
      dropdown && dropdown->enabled()) {
    float x0, y0, x1, y1;
    Corners(rect, x0, y0, x1, y1);
    // Screen y runs down here, so the third point lies lowest and the arrow points down. A caption
    // 40 high puts it 18 pixels from the right edge.
    float h = (y1 - y0) * 0.22f, cx = x1 - (y1 - y0) * 0.45f, cy = (y0 + y1) * 0.5f;
    list.AddTriangleFilled(ImVec2(cx - h, cy - h * 0.5f), ImVec2(cx + h, cy - h * 0.5f),
                           ImVec2(cx, cy + h * 0.6f), IM_COL32(60, 60, 70, 255));
  }
  for (const auto& c : object.components())
    if (const auto* text = dynamic_cast<const Text*>(c.get());
        text && !text->isDestroyed() && text->enabled())
      DrawText(list, *text, rect, scale);
}

// Chooses one of three ways to draw: a rounded shape for untextured panels, a fan of triangles for
// a partial radial fill, and a quad for everything else, cropped or rotated as needed.
void UiRenderer::DrawImage(ImDrawList& list, const Image& image, const Rect& area, float scale,
                           const Vec4& tint, float rotation, Vec2 pivot, TextureCache& textures) {
  Vec4 color = image.color * tint;
  // Below one step of 8-bit alpha (1/255 is about 0.0039), so nothing noticeable is lost.
  if (color.a <= 0.003f) return;
  GLuint texture = textures.For(image.picture);
  Rect rect = area;
  // Fits the picture inside the rectangle and centres it. A 200x100 picture in a 100x100 area has
  // aspect 2 against 1, so it becomes 100x50, moved up by 25.
  if (image.preserveAspect && image.picture && image.picture->height > 0 && rect.height > 0) {
    float pictureAspect = static_cast<float>(image.picture->width) / image.picture->height;
    float rectAspect = rect.width / rect.height;
    if (pictureAspect > rectAspect) {
      float h = rect.width / pictureAspect;
      rect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
    } else {
      float w = rect.height * pictureAspect;
      rect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
  }
  const ImU32 col = ToImColor(color);
  // Rounded, outlined rectangles (panels, buttons): drawn by shape, sharp at any size.
  if (!texture && image.fill == ImageFill::None && rotation == 0 &&
      (image.cornerRadius > 0 || image.outlineWidth > 0)) {
    float x0, y0, x1, y1;
    Corners(rect, x0, y0, x1, y1);
    // Capped at half the shorter side: radius 20 on a 200x30 panel becomes 15, giving fully round
    // ends.
    const float radius = std::min(image.cornerRadius * scale, std::min(x1 - x0, y1 - y0) * 0.5f);
    list.AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), col, radius);
    if (image.outlineWidth > 0) {
      const float w = image.outlineWidth * scale;
      // A stroke is centred on its path, so moving the path in by half the width keeps the outer
      // edge on the rectangle. The outline takes only the tint's alpha: it fades with the widget
      // but does not darken.
      list.AddRect(ImVec2(x0 + w * 0.5f, y0 + w * 0.5f), ImVec2(x1 - w * 0.5f, y1 - w * 0.5f),
                   ToImColor(image.outlineColor * Vec4(1, 1, 1, tint.a)),
                   std::max(0.0f, radius - w * 0.5f), 0, w);
    }
    return;
  }
  const float amount = image.fill == ImageFill::None ? 1 : image.fillAmount();
  if (amount <= 0) return;
  // uv: (0,0) is the picture's bottom-left corner.
  Vec2 uvMin(0), uvMax(1);
  // Rectangle and uv shrink together, so the picture is cropped rather than squeezed. An amount of
  // 0.25 on a width of 200 draws the left 50 pixels with u from 0 to 0.25; a vertical fill keeps
  // the bottom part.
  if (image.fill == ImageFill::Horizontal) {
    rect.width *= amount;
    uvMax.x = amount;
  } else if (image.fill == ImageFill::Vertical) {
    rect.height *= amount;
    uvMax.y = amount;
  } else if (image.fill == ImageFill::Radial && amount < 1) {
    // A pie from twelve o'clock, clockwise.
    float x0, y0, x1, y1;
    Corners(rect, x0, y0, x1, y1);
    const ImVec2 centre((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    // Just over the square root of two: the ellipse reaches the rectangle's corners, and the clip
    // rectangle cuts off what sticks out.
    const float rx = (x1 - x0) * 0.5f * 1.4143f, ry = (y1 - y0) * 0.5f * 1.4143f;
    // A full turn would have 48 slices of 7.5 degrees, so half a turn gets 24; small amounts keep
    // at least three.
    const int segments = std::max(3, static_cast<int>(48 * amount));
    // Texture and clip are pushed before reserving, so the triangles land in a draw command that
    // carries both.
    if (texture) list.PushTextureID(ToTextureId(texture));
    list.PushClipRect(ImVec2(x0, y0), ImVec2(x1, y1), true);
    // The reservation must match the loop exactly: three PrimVtx calls per slice, each writing one
    // vertex and one index.
    list.PrimReserve(segments * 3, segments * 3);
    // Without a picture the vertices sample the atlas's solid pixel, leaving the plain colour.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto uvAt = [&](ImVec2 p) {
      if (!texture) return white;
      return ImVec2((p.x - x0) / (x1 - x0), 1 - (p.y - y0) / (y1 - y0));
    };
    for (int i = 0; i < segments; ++i) {
      float a0 = 2 * kPi * amount * i / segments, a1 = 2 * kPi * amount * (i + 1) / segments;
      // Sine for x and minus cosine for y start at the top at angle 0 and reach the right-hand
      // side at a quarter turn.
      ImVec2 p0(centre.x + rx * std::sin(a0), centre.y - ry * std::cos(a0));
      ImVec2 p1(centre.x + rx * std::sin(a1), centre.y - ry * std::cos(a1));
      list.PrimVtx(centre, uvAt(centre), col);
      list.PrimVtx(p0, uvAt(p0), col);
      list.PrimVtx(p1, uvAt(p1), col);
    }
    list.PopClipRect();
    if (texture) list.PopTextureID();
    return;
  }
  // Corners bottom-left, bottom-right, top-right, top-left (screen y up), turned about the pivot.
  float c = std::cos(rotation), s = std::sin(rotation);
  const Vec2 corners[4] = {{rect.x, rect.y},
                           {rect.x + rect.width, rect.y},
                           {rect.x + rect.width, rect.y + rect.height},
                           {rect.x, rect.y + rect.height}};
  ImVec2 p[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 q = rotation != 0 ? Rotate(corners[i], pivot, c, s) : corners[i];
    // Flipped after turning, so that a positive angle stays counter-clockwise on screen.
    p[i] = ImVec2(q.x, screen_.y - q.y);
  }
  if (texture) {
    // Passed from the top-left corner clockwise on screen, the winding ImGui expects of filled
    // shapes; the top corners take the larger v.
    list.AddImageQuad(ToTextureId(texture), p[3], p[2], p[1], p[0], ImVec2(uvMin.x, uvMax.y),
                      ImVec2(uvMax.x, uvMax.y), ImVec2(uvMax.x, uvMin.y), ImVec2(uvMin.x, uvMin.y),
                      col);
  } else {
    list.AddQuadFilled(p[3], p[2], p[1], p[0], col);
  }
}

// The choice is made for the whole string: a single accented letter (UTF-8 bytes from 0x80 up)
// sends all of it to the small bake, so two bakes never mix in one text.
ImFont* UiRenderer::FontFor(bool bold, float size, std::string_view text) const {
  ImFont* large = bold ? boldLarge_ : regularLarge_;
  if (large && size >= kLargeFrom) {
    // The large bake holds ASCII only; other letters keep the small one's full set.
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    if (ascii) return large;
  }
  return bold ? bold_ : regular_;
}

// Breaks the text into lines on the stack first, because vertical alignment needs their count,
// then draws them. Lines past kMaxLines are not drawn.
void UiRenderer::DrawText(ImDrawList& list, const Text& text, const Rect& rect, float scale) {
  const float size = text.fontSize * scale;
  ImFont* font = FontFor(text.bold, size, text.text);
  if (!font || size < 1 || text.text.empty() || text.color.a <= 0.003f) return;
  float x0, y0, x1, y1;
  Corners(rect, x0, y0, x1, y1);
  const float wrap = std::max(x1 - x0, size);
  // Word wrapping takes a scale relative to the baked size: size 20 from the 40-pixel bake is 0.5.
  const float fontScale = size / font->FontSize;

  // Lines as wrapped within the rectangle's width (up to a fixed number, no allocation).
  struct Line {
    const char* begin;
    const char* end;
    float width;
  };
  constexpr int kMaxLines = 24;
  Line lines[kMaxLines];
  int count = 0;
  const char* s = text.text.data();
  const char* end = s + text.text.size();
  while (s < end && count < kMaxLines) {
    const char* newline = static_cast<const char*>(memchr(s, '\n', static_cast<size_t>(end - s)));
    const char* paragraphEnd = newline ? newline : end;
    const char* lineEnd = font->CalcWordWrapPositionA(fontScale, s, paragraphEnd, wrap);
    // Steps on by at least one byte, so a rectangle too narrow for one letter cannot stall the
    // loop.
    if (lineEnd <= s) lineEnd = std::min(s + 1, paragraphEnd);
    // A word wider than the rectangle stays whole and overflows it, as labels do.
    if (lineEnd < paragraphEnd && lineEnd[-1] != ' ' && *lineEnd != ' ')
      while (lineEnd < paragraphEnd && *lineEnd != ' ') ++lineEnd;
    // Trailing spaces are left out of the measured width; otherwise centred and right-aligned
    // lines would sit too far left.
    const char* visibleEnd = lineEnd;
    while (visibleEnd > s && visibleEnd[-1] == ' ') --visibleEnd;
    float width = font->CalcTextSizeA(size, FLT_MAX, 0, s, visibleEnd).x;
    lines[count++] = {s, visibleEnd, width};
    s = lineEnd;
    while (s < paragraphEnd && *s == ' ') ++s;
    // Consumes one newline per paragraph, so "a\n\nb" gives three lines, the middle one empty.
    if (s == paragraphEnd && newline) ++s;
  }
  const float lineHeight = size * 1.1f;
  const float total = lineHeight * static_cast<float>(count);
  const int alignment = static_cast<int>(text.alignment);
  // The alignment value is read as row * 3 + column: 5 gives vertical 1 and horizontal 2, the
  // middle row aligned right. Reordering that enum would break this.
  const int vertical = alignment / 3, horizontal = alignment % 3;
  float y = vertical == 0 ? y0 : vertical == 1 ? (y0 + y1 - total) * 0.5f : y1 - total;
  const ImU32 col = ToImColor(text.color);
  for (int i = 0; i < count; ++i) {
    const Line& line = lines[i];
    float x = horizontal == 0   ? x0
              : horizontal == 1 ? (x0 + x1 - line.width) * 0.5f
                                : x1 - line.width;
    // Centres the glyphs within the line height and snaps to whole pixels, which keeps the letters
    // sharp.
    list.AddText(font, size, ImVec2(std::floor(x), std::floor(y + (lineHeight - size) * 0.5f)), col,
                 line.begin, line.end);
    y += lineHeight;
  }
}

void UiRenderer::DrawSlider(ImDrawList& list, const Slider& slider, const Rect& rect) {
  float x0, y0, x1, y1;
  Corners(rect, x0, y0, x1, y1);
  // A slider 40 high has a track 12 thick and a knob of radius 18; at t = 0.25 and width 200 the
  // knob sits 50 pixels from the left.
  const float h = y1 - y0, cy = (y0 + y1) * 0.5f, track = std::max(h * 0.3f, 4.0f);
  const float t = slider.normalizedValue();
  const float hx = x0 + t * (x1 - x0);
  const float alpha = slider.IsInteractable() ? 1.0f : 0.5f;
  list.AddRectFilled(ImVec2(x0, cy - track * 0.5f), ImVec2(x1, cy + track * 0.5f),
                     ToImColor({0.15f, 0.17f, 0.2f, 0.85f * alpha}), track * 0.5f);
  list.AddRectFilled(ImVec2(x0, cy - track * 0.5f), ImVec2(hx, cy + track * 0.5f),
                     ToImColor({0.36f, 0.78f, 0.36f, alpha}), track * 0.5f);
  list.AddCircleFilled(ImVec2(hx, cy), h * 0.45f, ToImColor({1, 1, 1, alpha}), 24);
  list.AddCircle(ImVec2(hx, cy), h * 0.45f, ToImColor({0.2f, 0.25f, 0.3f, alpha}), 24,
                 std::max(1.5f, h * 0.05f));
}

void UiRenderer::DrawToggleBox(ImDrawList& list, const Toggle& toggle, const Rect& rect) {
  float x0, y0, x1, y1;
  Corners(rect, x0, y0, x1, y1);
  // For a toggle 200x40 the box is 32 wide with a margin of 4 at the left, top and bottom, leaving
  // the rest of the width free.
  const float side = std::min(y1 - y0, x1 - x0) * 0.8f;
  const float bx = x0 + (y1 - y0 - side) * 0.5f, by = (y0 + y1 - side) * 0.5f;
  list.AddRectFilled(ImVec2(bx, by), ImVec2(bx + side, by + side), IM_COL32(255, 255, 255, 235),
                     side * 0.18f);
  list.AddRect(ImVec2(bx, by), ImVec2(bx + side, by + side), IM_COL32(50, 60, 70, 255),
               side * 0.18f, 0, std::max(1.5f, side * 0.07f));
  if (toggle.isOn()) {
    // Fractions of the box side with y downwards: from the left edge down to the low point, then
    // up to the right.
    const ImVec2 tick[3] = {ImVec2(bx + side * 0.2f, by + side * 0.52f),
                            ImVec2(bx + side * 0.42f, by + side * 0.74f),
                            ImVec2(bx + side * 0.8f, by + side * 0.26f)};
    list.AddPolyline(tick, 3, IM_COL32(40, 170, 70, 255), 0, std::max(2.0f, side * 0.14f));
  }
}

void UiRenderer::DrawDropdownList(ImDrawList& list, const Dropdown& dropdown, float scale) {
  const Rect caption = ScreenRectOf(*dropdown.gameObject(), screen_);
  const int count = static_cast<int>(dropdown.options().size());
  // A caption 40 high gives text of size 18; a low caption falls back to 12 canvas units.
  const float size = std::max(caption.height * 0.45f, 12.0f * scale);
  for (int i = 0; i < count; ++i) {
    // The rows come from UiPointer, so their layout must be changed there and not here, or drawing
    // and pointer handling would part.
    Rect r = UiPointer::OptionRect(caption, i, count);
    float x0, y0, x1, y1;
    Corners(r, x0, y0, x1, y1);
    const bool chosen = i == dropdown.value();
    list.AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1),
                       chosen ? IM_COL32(214, 232, 250, 255) : IM_COL32(250, 250, 250, 255));
    list.AddRect(ImVec2(x0, y0), ImVec2(x1, y1), IM_COL32(120, 130, 140, 255));
    const std::string& label = dropdown.options()[i].text;
    ImVec2 textSize = regular_->CalcTextSizeA(size, FLT_MAX, 0, label.c_str());
    list.AddText(regular_, size, ImVec2(x0 + size * 0.6f, (y0 + y1 - textSize.y) * 0.5f),
                 IM_COL32(30, 30, 35, 255), label.c_str());
  }
}

}  // namespace engine::desktop
