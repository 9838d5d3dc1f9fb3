#include "desktop/GlContext.h"

namespace engine::desktop::gl_context {

namespace {
// The process has one GL context at a time, made and destroyed on the main thread.
std::uint32_t generation = 0;
bool alive = false;
}  // namespace

void SetAlive(bool isAlive) {
  if (isAlive) ++generation;
  alive = isAlive;
}

std::uint32_t Current() {
  return alive ? generation : 0;
}

}  // namespace engine::desktop::gl_context
