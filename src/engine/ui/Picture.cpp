/*
 * Holds an image as rows of 8-bit RGBA bytes and converts to and from float colours one pixel at a
 * time.
 */
#include "platform/engine/ui/Picture.h"

#include <algorithm>

namespace engine {
namespace {

// 0..1 to 0..255, rounding halves up as std::lround does but without its library call (pictures
// are painted pixel by pixel); NaN gives 0.
std::uint8_t ToByte(float v) {
  // The negated test also catches NaN, which fails every ordered comparison.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  // 0.5 becomes 127.5 and then 128; adding in double keeps a value just under a half from being
  // rounded up by the sum itself.
  return static_cast<std::uint8_t>(static_cast<double>(v * 255.0f) + 0.5);
}

}  // namespace

Picture::Picture(int w, int h, const Color& fill) {
  if (w <= 0 || h <= 0) return;
  width = w;
  height = h;
  const std::uint8_t pixel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  // Widened before multiplying, so a large size does not overflow int.
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy_n(pixel, 4, &rgba[i]);
}

bool Picture::valid() const {
  return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
}

void Picture::SetPixel(int x, int y, const Color& c) {
  if (!valid() || x < 0 || y < 0 || x >= width || y >= height) return;
  // Rows follow one another, four bytes a pixel: at width 4, pixel (1, 2) starts at byte (2 * 4 +
  // 1) * 4 = 36.
  std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Picture::GetPixel(int x, int y) const {
  if (!valid() || x < 0 || y < 0 || x >= width || y >= height) return colors::kClear;
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace engine
