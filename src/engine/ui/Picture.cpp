#include "platform/engine/ui/Picture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Picture::Picture(int w, int h, const Color& fill) {
  if (w <= 0 || h <= 0) return;
  width = w;
  height = h;
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(x, y, fill);
}

bool Picture::valid() const {
  return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
}

void Picture::SetPixel(int x, int y, const Color& c) {
  if (!valid() || x < 0 || y < 0 || x >= width || y >= height) return;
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
