#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps its files (the store, the log).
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

  // Paths the game writes to must be printable: control characters (line breaks, escapes) in
  // a path would forge log lines and terminal output. Empty when `path` is fine, else why not.
  static std::string CheckPath(std::string_view path);
};

}  // namespace engine
