/*
 * Gives tests a private directory on disk, whole-file reads and writes, the path of the running
 * binary and a count of captured error lines. A path from File() is good while its ScratchFolder
 * lives. To count errors, take the log's sequence number before the action and pass it in
 * afterwards.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace engine::testing {

// A fresh folder under the temporary directory, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hp-svc-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so path_ must be set after this call.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchFolder() {
    // With the error_code overload a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string SelfExecutable() {
  return std::filesystem::read_symlink("/proc/self/exe");
}

// Error lines captured since `seq` that contain `part`.
inline int CapturedErrorsWith(std::uint64_t seq, const std::string& part) {
  int found = 0;
  for (const LogLine& line : Log::Capture().Since(seq).lines) {
    if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) ++found;
  }
  return found;
}

}  // namespace engine::testing
