#include "platform/engine/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine {
namespace {

std::filesystem::path HomeFolder() {
  // Relative values, like relative values of XDG_DATA_HOME, are invalid and ignored.
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return std::filesystem::current_path();
}

std::filesystem::path Ensure(std::filesystem::path folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("DataFolder: cannot create " + folder.string() + ": " + ec.message());
  return folder;
}

}  // namespace

std::filesystem::path DataFolder::Default() {
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return Ensure(std::filesystem::path(xdg) / "haulpark");
  return Ensure(HomeFolder() / ".local" / "share" / "haulpark");
}

std::string DataFolder::CheckPath(std::string_view path) {
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02x", byte);
      return std::string("the path holds a control character (") + code + ")";
    }
  }
  return {};
}

std::filesystem::path DataFolder::Resolve(std::string_view override_path) {
  if (override_path.empty()) return Default();
  return Ensure(std::filesystem::path(override_path));
}

}  // namespace engine
