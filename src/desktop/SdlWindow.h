#pragma once
// The SDL window with its OpenGL 3.3 core context; with offscreen set, SDL's offscreen video
// driver renders without a display (screenshots, CI).
#include <SDL.h>

#include <string>

namespace engine::desktop {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False (with an error line) when the video driver, the window or the context fails.
  bool Open(const std::string& title, int width, int height, bool offscreen, bool fullscreen,
            bool vsync);
  void Close();
  bool isOpen() const { return context_ != nullptr; }

  void ToggleFullscreen();
  void Swap();
  // Pixels of the drawable surface (differs from the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  float Dpi() const;

  SDL_Window* window() const { return window_; }
  SDL_GLContext context() const { return context_; }
  bool offscreen() const { return offscreen_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine::desktop
