#include "platform/engine/ui/TextMetrics.h"

#include <fcntl.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "engine/ui/FontFiles.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// Average advance of the face, in ems, for when the font file is missing.
constexpr float kFallbackAdvance = 0.6f;

// The font file mapped read-only for the rest of the process: only the tables the metrics read
// (character map, advances) are ever paged in. Null when it cannot be opened.
const unsigned char* MapFontFile(const std::string& path) {
  if (path.empty()) return nullptr;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  void* mapped = MAP_FAILED;
  if (fstat(fd, &status) == 0 && status.st_size > 0)
    mapped = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  return mapped == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(mapped);
}

struct Face {
  const unsigned char* bytes = nullptr;
  stbtt_fontinfo info{};
  bool loaded = false;

  explicit Face(const std::string& path) : bytes(MapFontFile(path)) {
    loaded = bytes && stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0));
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
