#pragma once
// Colours of the interface: linear RGBA factors from 0 to 1.
#include "platform/engine/Math.h"

namespace engine {

using Color = Vec4;

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine
