#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the game keeps its files (the store, the log) and where it finds its shipped data.
class DataFolder {
 public:
  static constexpr std::string_view kStoreFileName = "prefs.sqlite";
  static constexpr std::string_view kLogFileName = "haulpark.log";

  // $XDG_DATA_HOME/haulpark when XDG_DATA_HOME is an absolute path, else
  // ~/.local/share/haulpark, where ~ is $HOME when it is an absolute path and the account's
  // home folder otherwise; created if missing (a failure is logged).
  static std::filesystem::path Default();
  // The command-line override when it is not empty (created if missing), else Default().
  static std::filesystem::path Resolve(std::string_view override_path);
  // Where logs go by desktop convention: $XDG_STATE_HOME/haulpark when absolute, else
  // ~/.local/state/haulpark; created if missing.
  static std::filesystem::path StateDefault();

  // The game's shipped data (levels, world): the folder given to SetGameData, else
  // $HAULPARK_GAME_DATA, else found from the program's own place: <prefix>/share/haulpark/data
  // beside an installed <prefix>/bin, or the data/ of the build tree the program was built in.
  // Empty when none of them holds the data.
  static std::filesystem::path GameData();
  // The command line's choice (--game-data); an empty path returns to the search.
  static void SetGameData(std::filesystem::path folder);

  // Paths the game writes to must be printable: control characters (line breaks, escapes) in
  // a path would forge log lines and terminal output. Empty when `path` is fine, else why not.
  static std::string CheckPath(std::string_view path);
};

}  // namespace engine
