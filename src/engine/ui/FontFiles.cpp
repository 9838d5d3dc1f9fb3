#include "engine/ui/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <mutex>

namespace engine {
namespace {

constexpr const char* kFamily = "DejaVu Sans";

std::string Match(FcConfig* config, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
    path = reinterpret_cast<const char*>(file);
  if (found) FcPatternDestroy(found);
  FcPatternDestroy(pattern);
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace

std::string InterfaceFontFile(bool bold) {
  // Asked once per face: the answer does not change while the program runs.
  static std::once_flag once;
  static std::string faces[2];
  std::call_once(once, [] {
    // A configuration of our own (its files are read once for both faces), freed after the
    // matches: no fontconfig state outlives the call.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return;
    faces[0] = Match(config, false);
    faces[1] = Match(config, true);
    FcConfigDestroy(config);
  });
  return faces[bold ? 1 : 0];
}

}  // namespace engine
