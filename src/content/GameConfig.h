#pragma once
// The game's configuration (data/game_config.json): its own store application id, the store
// page prefix, and where remote configuration comes from (a file, relative to the data folder
// or absolute, or an http(s) address) with the fetch's time-out and size cap.
#include <filesystem>
#include <string>

namespace content {

inline constexpr const char* kGameConfigFileName = "game_config.json";

struct GameConfig {
  std::string applicationId = "com.haulpark.truckpark";
  std::string storePagePrefix = "market://details?id=";
  std::string remoteSource;  // a path made absolute, or an address
  double fetchTimeoutSeconds = 10;
  std::size_t maxFetchBytes = 1 << 20;
};

struct GameConfigLoad {
  GameConfig config;
  std::string error;  // empty when the file was read whole
};

// Never throws: on an error the defaults stand and `error` says why.
GameConfigLoad LoadGameConfig(const std::filesystem::path& dataDir);
// Read from the shipped data folder once per process (an error is logged).
const GameConfig& SharedGameConfig();

}  // namespace content
