/*
 * Reads the JSON into a local configuration and hands it over only once every field has passed.
 * One bad field therefore leaves all the defaults in place, not a mix of old and new values.
 */
#include "content/GameConfig.h"

#include "content/GameData.h"
#include "content/data/DataReader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace content {

GameConfigLoad LoadGameConfig(const std::filesystem::path& dataDir) {
  GameConfigLoad load;
  const auto file = dataDir / kGameConfigFileName;
  try {
    const nlohmann::json json = ReadJsonFile(file);
    const DataReader root(json, file.string());
    GameConfig config;
    config.applicationId = root.At("applicationId").String();
    config.storePagePrefix = root.At("storePagePrefix").String();
    // Prefix and id are checked joined, since only together do they form the address to open.
    if (!engine::Application::IsOpenableUrl(config.storePagePrefix + config.applicationId))
      root.At("applicationId")
          .Fail("the store page of \"" + config.applicationId +
                "\" is not an address the game may open");
    const DataReader remote = root.At("remoteConfig");
    std::string source = remote.At("source").String();
    // rfind with position 0 is a "starts with" test. Anything else is a path: "data" and
    // "remote.json" give "data/remote.json", while an absolute path replaces the folder.
    if (source.rfind("http://", 0) != 0 && source.rfind("https://", 0) != 0)
      source = (dataDir / source).lexically_normal().string();
    config.remoteSource = source;
    config.fetchTimeoutSeconds = remote.At("timeoutSeconds").Number(0.1, 300);
    // The upper limit is 64 MiB, 67108864 bytes.
    config.maxFetchBytes = static_cast<std::size_t>(remote.At("maxBytes").Int(1, 64 << 20));
    load.config = config;
  } catch (const DataError& error) {
    load.error = error.what();
  }
  return load;
}

const GameConfig& SharedGameConfig() {
  static const GameConfig config = [] {
    GameConfigLoad load = LoadGameConfig(ShippedDataDir());
    if (!load.error.empty()) engine::Log::Error("Game configuration: " + load.error);
    return load.config;
  }();
  return config;
}

}  // namespace content
