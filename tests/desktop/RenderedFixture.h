#pragma once
// A world on the manual clock drawn through the desktop host in SDL's offscreen mode, with
// helpers to take and read screenshots and to feed the window real SDL input events.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "engine/core/World.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine::testing {

// A screenshot read back: rows top to bottom, RGBA.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  Vec3 At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // Mean colour over a rectangle in picture pixels (origin top-left).
  Vec3 Mean(int x0, int y0, int x1, int y1) const {
    Vec3 sum(0);
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x, ++n) sum += At(x, y);
    return n ? sum / static_cast<float>(n) : Vec3(0);
  }
  // Share of the rectangle's pixels that satisfy pred.
  template <class Pred>
  float Share(const Rect& r, Pred pred) const {
    int n = 0, hits = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        ++n;
        hits += pred(At(x, y)) ? 1 : 0;
      }
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0;
  }
  // Standard deviation of brightness: a picture of one flat colour has none.
  float BrightnessSpread() const {
    double sum = 0, sq = 0;
    const size_t n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i) {
      double l = (rgba[i * 4] + rgba[i * 4 + 1] + rgba[i * 4 + 2]) / (3.0 * 255.0);
      sum += l;
      sq += l * l;
    }
    double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
  }
};

// Writes a screenshot of what the host shows now and reads it back.
inline Shot TakeShot(desktop::DesktopHost& host, const std::string& name) {
  Shot shot;
  const std::string path = ::testing::TempDir() + name + ".png";
  EXPECT_TRUE(host.Screenshot(path));
  int channels = 0;
  std::uint8_t* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4);
  if (!data) {
    ADD_FAILURE() << "cannot read " << path;
    return shot;
  }
  shot.rgba.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 4);
  stbi_image_free(data);
  return shot;
}

// An interface element's rectangle in picture pixels (origin top-left).
inline Rect PictureRectOf(const std::string& objectName, Vec2 screen) {
  SceneObject* o = FindObject(objectName, true);
  EXPECT_NE(o, nullptr) << objectName;
  if (!o) return {};
  Rect r = ScreenRectOf(*o, screen);
  return {r.x, screen.y - r.y - r.height, r.width, r.height};
}

inline std::unique_ptr<desktop::DesktopHost> OpenOffscreen(int width = 1280, int height = 720) {
  desktop::DesktopOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  options.sound = false;
  auto host = std::make_unique<desktop::DesktopHost>(options);
  if (!host->Open()) return nullptr;
  return host;
}

class RenderedFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    host = OpenOffscreen();
    ASSERT_TRUE(host) << "the offscreen video driver with GL 3.3 is needed";
    world.emplace(clock);
  }
  void TearDown() override {
    world.reset();
    host.reset();
    InputState::Current().Clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60.0);
      ASSERT_TRUE(host->PumpEvents());
      world->Frame();
      InputState::Current().BeginFrame();
      host->RenderFrame(*world);
    }
  }

  Shot Take(const std::string& name) { return TakeShot(*host, name); }

  Vec2 screen() const { return Vec2(host->width(), host->height()); }
  Rect PictureRect(const std::string& objectName) const {
    return PictureRectOf(objectName, screen());
  }

  // Real SDL events through the window's queue: presses, releases and keys.
  void PushMouse(Uint32 type, Vec2 pictureXY) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(pictureXY.x);
    e.button.y = static_cast<int>(pictureXY.y);
    SDL_PushEvent(&e);
  }
  void Click(const std::string& objectName) {
    Rect r = PictureRect(objectName);
    Vec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    PushMouse(SDL_MOUSEBUTTONDOWN, c);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, c);
    Frames(1);
  }
  void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }

  ManualClock clock;
  std::unique_ptr<desktop::DesktopHost> host;
  std::optional<World> world;
};

}  // namespace engine::testing
