#pragma once
// The backend stand-in for one run of the program: started with the data folder and the remote
// source (the command line's, else the game's configuration), stopped when the run ends.
#include <filesystem>
#include <string>

namespace app {

class BackendSession {
 public:
  BackendSession(const std::filesystem::path& dataFolder, const std::string& remoteOverride);
  ~BackendSession();
  BackendSession(const BackendSession&) = delete;
  BackendSession& operator=(const BackendSession&) = delete;
};

}  // namespace app
