/*
 * Compares the running version with the published one as plain numbers and shows or hides the
 * panel by the result.
 */
#include "remote/VersionUpdater.h"

#include <charconv>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "remote/VersionNumber.h"

void VersionUpdater::IsUpdateVersionAvailable() {
  engine::Log::Info("No Version Update");
  const std::optional<double> running = VersionNumber(engine::Application::Version());
  // An unreadable version leaves the panel as it was.
  if (!running) return;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, *running);  // any locale: a point
  engine::Log::Info(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
  // Without settings the newest version counts as 0, and no running version reads below 0, so the
  // panel hides.
  const double newest = remoteConfigAdsData ? remoteConfigAdsData->UpdateVersionStatus() : 0;
  Status(*running < newest);
}

void VersionUpdater::Status(bool isActive) {
  if (_Pannel) _Pannel->SetActive(isActive);
}

void VersionUpdater::VersionUpdateLink() {
  engine::Application::OpenURL(storePagePrefix + applicationId);
}
