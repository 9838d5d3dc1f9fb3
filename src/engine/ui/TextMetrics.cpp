#include "platform/engine/ui/TextMetrics.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ui/FontFiles.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// Average advance of the face, in ems, for when the font file is missing.
constexpr float kFallbackAdvance = 0.6f;

struct Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  bool loaded = false;

  explicit Face(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    loaded = !bytes.empty() &&
             stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0));
    if (!loaded)
      Log::Error("Font file missing: " + (path.empty() ? "no DejaVu Sans face" : path) +
                 " (install fonts-dejavu-core); text widths estimated");
  }
};

const Face& FaceFor(bool bold) {
  static std::once_flag once;
  static const Face* faces[2];
  std::call_once(once, [] {
    // The faces the desktop renderer draws labels with.
    faces[0] = new Face(InterfaceFontFile(false));
    faces[1] = new Face(InterfaceFontFile(true));
  });
  return *faces[bold ? 1 : 0];
}

// The next code point of UTF-8 text; a malformed byte counts as one character.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (i + extra >= text.size()) extra = 0;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
  i += 1 + extra;
  return c;
}

}  // namespace

float MeasureTextWidth(std::string_view text, float fontSize, bool bold) {
  const Face& face = FaceFor(bold);
  float width = 0;
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    ++count;
    if (!face.loaded) continue;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(c), &advance, &bearing);
    width += static_cast<float>(advance);
  }
  if (!face.loaded) return static_cast<float>(count) * kFallbackAdvance * fontSize;
  return width * stbtt_ScaleForPixelHeight(&face.info, fontSize);
}

}  // namespace engine
