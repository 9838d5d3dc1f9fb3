/*
 * Finds the folders for saved data, state and read-only game data. The saved-data and state
 * folders come from the XDG variables or the home folder and are created on the way out. Game data
 * is looked up in order: the folder set by the program, the environment variable, then places near
 * the executable.
 */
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
  // The user database stands in when HOME is unset or relative, and the working directory when
  // that has no entry either.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return std::filesystem::current_path();
}

std::filesystem::path Ensure(std::filesystem::path folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A failure is logged and the path is still returned, so the caller meets the error when it uses
  // the folder.
  if (ec) Log::Error("DataFolder: cannot create " + folder.string() + ": " + ec.message());
  return folder;
}

// The process's one choice of game data, like the working directory.
std::filesystem::path& GameDataChoice() {
  static std::filesystem::path chosen;
  return chosen;
}

bool HoldsGameData(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code form turns an unreadable folder into a plain no instead of an exception.
  return std::filesystem::is_regular_file(folder / "levels.json", ec);
}

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::filesystem::path DataFolder::StateDefault() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && *xdg == '/') return Ensure(std::filesystem::path(xdg) / "haulpark");
  return Ensure(HomeFolder() / ".local" / "state" / "haulpark");
}

void DataFolder::SetGameData(std::filesystem::path folder) {
  GameDataChoice() = std::move(folder);
}

std::filesystem::path DataFolder::GameData() {
  // A folder set here or through the environment is taken as given, without looking for
  // levels.json in it.
  if (!GameDataChoice().empty()) return GameDataChoice();
  if (const char* env = std::getenv("HAULPARK_GAME_DATA"); env && *env) return env;
  const std::filesystem::path bin = ProgramFolder();
  if (bin.empty()) return {};
  // Installed: <prefix>/bin/haulpark and <prefix>/share/haulpark/data. Built: the build tree's
  // data/ beside the program, or beside the folder of a test or benchmark program.
  for (const std::filesystem::path& candidate : {bin.parent_path() / "share" / "haulpark" / "data",
                                                 bin / "data", bin.parent_path() / "data"})
    if (HoldsGameData(candidate)) return candidate;
  // An empty path tells the caller that no game data was found.
  return {};
}

std::filesystem::path DataFolder::Default() {
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return Ensure(std::filesystem::path(xdg) / "haulpark");
  return Ensure(HomeFolder() / ".local" / "share" / "haulpark");
}

std::string DataFolder::CheckPath(std::string_view path) {
  for (const char c : path) {
    // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and count as
    // control characters. A tab is reported as 0x09; an empty result means the path passed.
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
