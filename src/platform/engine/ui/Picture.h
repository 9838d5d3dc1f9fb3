#pragma once
// A picture made in code: width x height pixels of RGBA bytes, rows bottom to top.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ui/Color.h"

namespace engine {

struct Picture {
  std::string name;  // set when registered (see Pictures)
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Picture() = default;
  // A picture filled with one colour.
  Picture(int width, int height, const Color& fill);

  // True when the size is positive and the bytes match it.
  bool valid() const;
  // Writes one pixel; positions outside the picture are ignored.
  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;  // clear outside the picture
};

}  // namespace engine
