#include "desktop/SdlWindow.h"

#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "desktop/GlContext.h"
#include "platform/engine/Log.h"

namespace engine::desktop {

namespace {

// llvmpipe, the software rasterizer, starts one thread per processor of the machine even when
// the process may run on only a few of them. Unless LP_NUM_THREADS says otherwise, it gets two
// threads for each processor the process may use. Measured on two pinned cores (level 3, 900
// frames): with two threads the slowest frames ran on one core, the other thread's tiles waiting
// while it was off its core, and the 99th percentile was 1.9 times the median; with three it was
// 1.25 to 1.4 times, with four 1.20 to 1.22 times, the rest being the frames that have more to
// draw; five gained nothing more. With more threads than cores, both cores stay busy while one
// thread is off its core.
constexpr int kRasterizerThreadsPerProcessor = 2;
constexpr int kMostRasterizerThreads = 16;  // llvmpipe's own limit

void ChooseSoftwareRasterizerThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  const int threads =
      std::clamp(CPU_COUNT(&allowed) * kRasterizerThreadsPerProcessor, 1, kMostRasterizerThreads);
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

SdlWindow::~SdlWindow() {
  Close();
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool offscreen,
                     bool fullscreen, bool vsync) {
  offscreen_ = offscreen;
  fullscreen_ = fullscreen && !offscreen;
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ChooseSoftwareRasterizerThreads();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are routed as fingers
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("The video system did not start: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (offscreen) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) {
    Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("No OpenGL 3.3 context: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  gl_context::SetAlive(true);
  if (epoxy_gl_version() < 33) {
    Log::Error("OpenGL 3.3 is needed; the driver offers " +
               std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10));
    Close();
    return false;
  }
  SDL_GL_SetSwapInterval(vsync && !offscreen ? 1 : 0);
  Log::Info(std::string("Rendering with ") +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")" +
            (offscreen ? ", offscreen" : ""));
  return true;
}

void SdlWindow::Close() {
  if (context_) {
    gl_context::SetAlive(false);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

void SdlWindow::ToggleFullscreen() {
  if (!window_ || offscreen_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

float SdlWindow::Dpi() const {
  float ddpi = 0;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (offscreen_ || display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 ||
      ddpi <= 0)
    return 96;
  return ddpi;
}

}  // namespace engine::desktop
