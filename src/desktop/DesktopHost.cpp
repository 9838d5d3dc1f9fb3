/*
 * Opens a window with its GL context, turns SDL events into interface, pointer and driving input,
 * and draws the world with the scene renderer and then the interface renderer. After Open, each
 * frame is PumpEvents, the caller's step of the world, and RenderFrame. Event handling and drawing
 * share one Impl, whose drawable size in pixels is the common space of mouse, finger and viewport.
 * GL objects have to go while the context lives, so Impl tears down in a fixed order.
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "desktop/SdlAudioDevice.h"
#include "desktop/SdlInput.h"
#include "desktop/SdlWindow.h"
#include "desktop/StoreNotice.h"
#include "desktop/TextureCache.h"
#include "desktop/UiRenderer.h"
#include "engine/core/World.h"
#include "engine/ui/PauseKey.h"
#include "engine/ui/UiPointer.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"

namespace engine::desktop {

namespace {
constexpr float kAdViewDpi = 240.0f;
}  // namespace

struct DesktopHost::Impl {
  DesktopOptions options;
  SdlWindow window;
  SdlInput input;
  std::unique_ptr<SdlAudioDevice> audio;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<SceneRenderer> scene;
  // Set in Open from the GL renderer's name; it picks the smaller shadow map.
  bool software = false;
  std::unique_ptr<UiRenderer> ui;
  // Shared with the interface code and not owned here; the destructor only releases its presses.
  UiPointer& pointer = UiPointer::Current();
  FrameStats stats;
  int width = 0, height = 0;
  // Drawable pixels per window unit: a 1280-wide window with a 2560-pixel drawable gives 2.
  float windowToDrawable = 1;
  bool focused = true;
  // Nothing clears this again, so PumpEvents keeps returning false from then on.
  bool closed = false;
  std::uint64_t framesDrawn = 0;
  StoreNotice storeNotice;  // "progress cannot be saved", once per store problem
  // Read-back buffer of Screenshot, kept so that the next picture can reuse its memory.
  std::vector<unsigned char> pixels;

  explicit Impl(DesktopOptions o) : options(std::move(o)) {}
  // The renderers and textures go first, because deleting their GL objects needs the context that
  // window.Close ends. SDL_Quit comes last, when window, input and sound no longer use SDL.
  ~Impl() {
    pointer.ReleaseAll();
    ui.reset();
    scene.reset();
    textures.reset();
    window.Close();
    input.Close();
    audio.reset();
    SDL_Quit();
  }

  void UpdateSize() {
    window.DrawableSize(width, height);
    int ww = 0, wh = 0;
    window.WindowSize(ww, wh);
    // A window of zero width gives 1 instead of a division by zero.
    windowToDrawable = ww > 0 ? static_cast<float>(width) / static_cast<float>(ww) : 1;
    InputState::Current().SetScreenSize(Vec2(width, height));
  }
  Vec2 screen() const { return Vec2(width, height); }
  // SDL counts window units down from the top, the interface counts drawable pixels up from the
  // bottom. With a scale of 2 and a height of 1440, the mouse at (100, 50) becomes (200, 1340).
  Vec2 MousePoint(int x, int y) const {
    return {static_cast<float>(x) * windowToDrawable,
            static_cast<float>(height) - static_cast<float>(y) * windowToDrawable};
  }

  // Losing focus and being minimized can both report the same change, so a repeat is dropped and
  // the application hears of each change once. On a loss the held input is released first, as its
  // release events may go to another window.
  void SetFocus(bool hasFocus) {
    if (hasFocus == focused) return;
    focused = hasFocus;
    if (!hasFocus) {
      pointer.ReleaseAll();
      input.ReleaseAll();
    }
    // The argument is true when the focus was lost, hence the negation.
    Application::NotifyFocus(!hasFocus);
  }

  // Escape pauses and resumes, the arrows move the interface's focus (held down, they repeat),
  // Enter presses the focused button.
  static void InterfaceKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.scancode) {
      case SDL_SCANCODE_ESCAPE:
        // A held Escape repeats, and each repeat would switch the pause again.
        if (!key.repeat) InterfaceKeyDown(Key::Escape);
        break;
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER:
        if (!key.repeat) InterfaceKeyDown(Key::Enter);
        break;
      case SDL_SCANCODE_UP:
        InterfaceKeyDown(Key::Up);
        break;
      case SDL_SCANCODE_DOWN:
        InterfaceKeyDown(Key::Down);
        break;
      case SDL_SCANCODE_LEFT:
        InterfaceKeyDown(Key::Left);
        break;
      case SDL_SCANCODE_RIGHT:
        InterfaceKeyDown(Key::Right);
        break;
      default:
        break;
    }
  }
  // Start pauses and resumes, the d-pad moves the focus, the south button presses it, the east
  // button goes back.
  static void InterfaceButton(SDL_GameControllerButton button) {
    switch (button) {
      case SDL_CONTROLLER_BUTTON_START:
        InterfaceButtonDown(GamepadButton::Start);
        break;
      case SDL_CONTROLLER_BUTTON_A:
        InterfaceButtonDown(GamepadButton::South);
        break;
      case SDL_CONTROLLER_BUTTON_B:
        InterfaceButtonDown(GamepadButton::East);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        InterfaceButtonDown(GamepadButton::DPadUp);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        InterfaceButtonDown(GamepadButton::DPadDown);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        InterfaceButtonDown(GamepadButton::DPadLeft);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        InterfaceButtonDown(GamepadButton::DPadRight);
        break;
      default:
        break;
    }
  }

  // Interface keys, buttons and pointer events are dropped while there is no world; window events,
  // F11 and input.Apply work without one.
  void Handle(const SDL_Event& e) {
    const bool world = World::Current() != nullptr;
    switch (e.type) {
      case SDL_QUIT:
        closed = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closed = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            SetFocus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            SetFocus(true);
            break;
          // One resize can send both events; running UpdateSize twice does no harm.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateSize();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) window.ToggleFullscreen();
        if (world) InterfaceKey(e.key);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (world) InterfaceButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches. They are skipped here because the finger
        // events below already deliver the touch, which would otherwise press twice.
        if (world && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointer.Down(UiPointer::kMouse, MousePoint(e.button.x, e.button.y), screen());
        break;
      case SDL_MOUSEMOTION:
        // Only drags are passed on; motion without the left button held is ignored.
        if (world && e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
          pointer.Move(UiPointer::kMouse, MousePoint(e.motion.x, e.motion.y), screen());
        break;
      case SDL_MOUSEBUTTONUP:
        if (world && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointer.Up(UiPointer::kMouse, MousePoint(e.button.x, e.button.y), screen());
        break;
      // A finger is passed on under SDL's finger id, which keeps simultaneous touches apart.
      case SDL_FINGERDOWN:
        if (world)
          pointer.Down(e.tfinger.fingerId, SdlInput::FingerPoint(e.tfinger, screen()), screen());
        break;
      case SDL_FINGERMOTION:
        if (world)
          pointer.Move(e.tfinger.fingerId, SdlInput::FingerPoint(e.tfinger, screen()), screen());
        break;
      case SDL_FINGERUP:
        if (world)
          pointer.Up(e.tfinger.fingerId, SdlInput::FingerPoint(e.tfinger, screen()), screen());
        break;
      default:
        break;
    }
    // Runs after the interface handling and whether or not that used the event.
    input.Apply(e, screen(), windowToDrawable);
  }

  // Draws into the default framebuffer without showing it, so that RenderFrame can swap afterwards
  // and Screenshot can read the pixels back. Without a world the time and the frame count are 0.
  void Draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    World* world = World::Current();
    const double time = world ? world->realTime() : 0;
    // The scene has to come first, also because its Render resets stats.
    scene->Render(width, height, time, *textures, stats);
    // The scene pass can leave both switched on; the interface is painted over the picture
    // whatever depth the scene wrote.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ui->Render(width, height, world ? world->frameCount() : 0, *textures, pointer, stats,
               storeNotice.Update(time));
    // At 60 frames a second this is every 10 seconds; screenshots count as frames too.
    if (++framesDrawn % 600 == 0) textures->Sweep();
  }
};

DesktopHost::DesktopHost(DesktopOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

DesktopHost::~DesktopHost() = default;

// Each step needs the ones before it: SDL, then the window with its context, then the renderers
// that make GL objects in that context. A call while the window is open returns true at once.
bool DesktopHost::Open() {
  Impl& d = *impl_;
  if (d.window.isOpen()) return true;
  if (SDL_Init(0) != 0) {
    Log::Error(std::string("SDL did not start: ") + SDL_GetError());
    return false;
  }
  const DesktopOptions& o = d.options;
  if (!d.window.Open(o.title, o.width, o.height, o.offscreen, o.fullscreen, o.vsync)) return false;
  d.textures = std::make_unique<TextureCache>();
  d.scene = std::make_unique<SceneRenderer>();
  d.ui = std::make_unique<UiRenderer>();
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // Mesa's software rasterizers are recognized by name; a renderer with none of these names counts
  // as hardware.
  d.software = renderer.find("llvmpipe") != std::string::npos ||
               renderer.find("softpipe") != std::string::npos ||
               renderer.find("swrast") != std::string::npos;
  // A software rasterizer fills every shadow-map texel itself: a smaller map (10 cm texels).
  if (!d.scene->Init(d.software ? 768 : 1024) ||
      !d.ui->Init(d.window.window(), d.window.context())) {
    Log::Error("The renderer could not be set up");
    // Undone in reverse order, so that no GL object outlives the context and isOpen reports false
    // again.
    d.ui.reset();
    d.scene.reset();
    d.textures.reset();
    d.window.Close();
    return false;
  }
  // Has an effect only after a successful Init, which makes the texture whose filter is set here.
  d.scene->SetSmoothShadows(o.smoothShadows);
  // Without this call the size would stay 0 by 0 until the first resize event.
  d.UpdateSize();
  // The ad views size their banner frame for a phone screen of 240 dots per inch, where the
  // frame meets the banner; the window presents itself at that density (only they read it).
  Gui::SetDpi(kAdViewDpi);
  d.input.Open();
  if (o.sound) {
    // The first frame does not wait for the sound device; what plays meanwhile is mixed as
    // soon as it runs.
    d.audio = std::make_unique<SdlAudioDevice>();
    d.audio->OpenInBackground();
  }
  return true;
}

bool DesktopHost::isOpen() const {
  return impl_->window.isOpen();
}

// Empties SDL's queue between BeginEvents and EndEvents, so the input of one frame arrives as one
// batch. A close request only sets a flag; the window itself stays until the host is destroyed.
bool DesktopHost::PumpEvents() {
  Impl& d = *impl_;
  if (!d.window.isOpen()) return false;
  d.input.BeginEvents();
  SDL_Event event;
  while (SDL_PollEvent(&event)) d.Handle(event);
  d.input.EndEvents();
  // A press still held at closing may never get its release event.
  if (d.closed) d.pointer.ReleaseAll();
  return !d.closed;
}

void DesktopHost::RenderFrame(World& world) {
  Impl& d = *impl_;
  if (!d.window.isOpen()) return;
  world.setDrawn(true);  // whoever draws a world makes its looks kept up (the runners say so first)
  d.Draw();
  d.window.Swap();
  // Offscreen there is no display to pace the frames: finish each one, so a frame's cost is
  // what it really takes (benchmarks, screenshots).
  if (d.options.offscreen) glFinish();
}

namespace {

// Writes the picture to a new file beside `path` and renames it over `path`: a symbolic link
// standing at `path` is replaced, never followed, and a reader never sees half a picture.
bool WritePngReplacing(const std::string& path, int w, int h, const unsigned char* rgba,
                       int stride) {
  // An empty answer lets the write go on; any other refuses the path before a file is made.
  if (!DataFolder::CheckPath(path).empty()) return false;
  // The same folder means the same file system, which rename needs to replace a file in one step.
  std::string temporary = path + ".XXXXXX";
  // mkstemp puts a unique name in place of the X's and creates the file for its owner alone; the
  // fchmod below lets others read it.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  struct Sink {
    int fd;
    bool ok = true;
  } sink{fd};
  // stb hands the encoded bytes to this callback. One write may take fewer bytes than asked, so
  // the loop goes on from where it stopped; a result of 0 or less marks the sink as failed, which
  // ends the loop.
  const auto write = [](void* context, void* data, int size) {
    auto* s = static_cast<Sink*>(context);
    const char* bytes = static_cast<const char*>(data);
    for (int done = 0; s->ok && done < size;) {
      const ssize_t n = ::write(s->fd, bytes + done, static_cast<size_t>(size - done));
      if (n <= 0) s->ok = false;
      done += static_cast<int>(n);
    }
  };
  const bool encoded = stbi_write_png_to_func(write, &sink, w, h, 4, rgba, stride) != 0;
  // Closed whether or not the encoding worked; the result counts because a delayed write error may
  // show only here.
  const bool closed = ::close(fd) == 0;
  // The rename is tried only after all earlier steps succeeded. Any failure falls through to
  // removing the temporary file, and the old picture at `path` stays as it was.
  if (encoded && sink.ok && closed && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace

bool DesktopHost::Screenshot(const std::string& pngPath) {
  Impl& d = *impl_;
  if (!d.window.isOpen()) {
    Log::Error("Screenshot \"" + pngPath + "\" not taken: nothing is rendered");
    return false;
  }
  // Drawn anew because the back buffer's content is undefined once it has been swapped.
  d.Draw();
  const int w = d.width, h = d.height;
  d.pixels.resize(static_cast<size_t>(w) * h * 4);
  // Rows are packed without padding, as the offsets below assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, d.pixels.data());
  // GL's rows run bottom to top; PNG's top to bottom. The alpha channel is made opaque.
  std::vector<unsigned char> png(d.pixels.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    // With h = 720, PNG row 0 comes from GL row 719.
    const unsigned char* src = d.pixels.data() + static_cast<size_t>(h - 1 - y) * row;
    unsigned char* dst = png.data() + static_cast<size_t>(y) * row;
    for (size_t i = 0; i < row; i += 4) {
      dst[i] = src[i];
      dst[i + 1] = src[i + 1];
      dst[i + 2] = src[i + 2];
      dst[i + 3] = 255;
    }
  }
  if (!WritePngReplacing(pngPath, w, h, png.data(), static_cast<int>(row))) {
    Log::Error("Screenshot \"" + pngPath + "\" could not be written");
    return false;
  }
  return true;
}

AudioDevice* DesktopHost::audioDevice() {
  return impl_->audio.get();
}
const FrameStats& DesktopHost::lastFrameStats() const {
  return impl_->stats;
}
int DesktopHost::width() const {
  return impl_->width;
}
int DesktopHost::height() const {
  return impl_->height;
}
const DesktopOptions& DesktopHost::options() const {
  return impl_->options;
}

}  // namespace engine::desktop
