/*
 * Builds the backend's start settings from the shared game configuration and starts the backend,
 * then stops it on destruction, so it runs for as long as this object lives.
 */
#include "app/BackendSession.h"

#include <chrono>

#include "content/GameConfig.h"
#include "platform/engine/Log.h"
#include "services/backend/BackendStandIn.h"

namespace app {

BackendSession::BackendSession(const std::filesystem::path& dataFolder,
                               const std::string& remoteOverride) {
  const content::GameConfig& config = content::SharedGameConfig();
  services::BackendStart start;
  start.dataFolder = dataFolder;
  // An empty override means none was given, so the configured source applies.
  start.settings.remoteSource = remoteOverride.empty() ? config.remoteSource : remoteOverride;
  // The cast drops fractions of a millisecond: 2.5 s becomes 2500 ms.
  start.settings.fetchTimeout =
      std::chrono::milliseconds(static_cast<long long>(config.fetchTimeoutSeconds * 1000));
  start.settings.maxFetchBytes = config.maxFetchBytes;
  services::BackendStandIn::Start(start);
  engine::Log::Info("Backend: session " + services::BackendStandIn::SessionId() +
                    ", remote configuration from " +
                    services::BackendStandIn::DisplayedSource(start.settings.remoteSource));
}

BackendSession::~BackendSession() {
  services::BackendStandIn::Stop();
}

}  // namespace app
