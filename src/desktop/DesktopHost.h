#pragma once
// The desktop half of the engine: a window (or SDL's offscreen surface) with an OpenGL 3.3
// context, the scene and interface renderers, the sound device and the keyboard, mouse, finger
// and game-controller input. The runner calls PumpEvents, steps the world, then RenderFrame.
#include <memory>
#include <string>

#include "desktop/FrameStats.h"

namespace engine {
class World;
class AudioDevice;
}  // namespace engine

namespace engine::desktop {

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool offscreen = false;  // render without a window (screenshots, CI)
  bool fullscreen = false;
  bool vsync = true;
  // Soft shadow edges (four depth samples a pixel); hard ones save about a tenth of a frame on
  // a software rasterizer.
  bool smoothShadows = true;
  bool sound = true;  // open the sound device (else audioDevice() is null)
  std::string title = "Haulpark";
};

class DesktopHost {
 public:
  explicit DesktopHost(DesktopOptions options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Opens the window, the renderers, the sound device and the input devices; false (with an
  // error line) when the window or its GL context cannot be made. Call before creating the
  // world so that audioDevice() can be handed to it.
  bool Open();
  bool isOpen() const;
  // Handles the pending window and input events. False once the window was closed.
  bool PumpEvents();
  // Draws the world's current state (scene, interface, GUI-pass pictures) and shows it.
  void RenderFrame(World& world);
  // Draws the current state again and writes it as a PNG of the drawable's size. False (with
  // an error line) when nothing renders or the file cannot be written.
  bool Screenshot(const std::string& pngPath);
  // The sound output; it must outlive the world that plays into it. Null without sound.
  AudioDevice* audioDevice();

  const FrameStats& lastFrameStats() const;
  // Whether GL runs on a software rasterizer (llvmpipe), which pays for every pixel drawn.
  bool softwareRenderer() const;
  int width() const;  // drawable pixels
  int height() const;
  const DesktopOptions& options() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
