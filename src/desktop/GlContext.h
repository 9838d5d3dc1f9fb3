#pragma once
// Which GL context is alive. Device copies remember the context they were made in: they are
// deleted only while it lives, and made again when a new context replaces it.
#include <cstdint>

namespace engine::desktop::gl_context {

// Called by the window when it makes (true) or destroys (false) its context.
void SetAlive(bool alive);
// 0 while no context lives; otherwise a number that changes with each new context.
std::uint32_t Current();

}  // namespace engine::desktop::gl_context
