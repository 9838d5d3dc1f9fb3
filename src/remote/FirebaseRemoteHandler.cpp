/*
 * Fetches the remote configuration and writes it into the ads data. Start-up, update notices and
 * FetchRemoteConfigData all go through StartFetch; a successful fetch is then activated and
 * applied by ApplyRemoteValues. The callbacks carry a Ref to the handler and do nothing with the
 * result once it is gone. The start-up chain does not wait for any of this.
 */
#include "remote/FirebaseRemoteHandler.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "remote/FirebaseHandler.h"
#include "remote/RemoteConfigAdsKeys.h"

namespace {

constexpr std::size_t kShownValueLength = 60;

// A remote value for a log line: quoted and escaped, long ones cut.
std::string Shown(const std::string& value) {
  const bool cut = value.size() > kShownValueLength;
  // Cutting at 60 bytes can split a UTF-8 character; `replace` substitutes the broken part where
  // dump would otherwise throw. The `true` escapes everything outside ASCII.
  std::string text = nlohmann::json(value.substr(0, kShownValueLength))
                         .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  if (cut) text += "... (" + std::to_string(value.size()) + " characters)";
  return text;
}

backend::ConfigValue RemoteValue(std::string_view key) {
  return backend::RemoteConfig::DefaultInstance().GetValue(key);
}

}  // namespace

void FirebaseRemoteHandler::OnEnable() {
  if (OnFirebaseRemoteInit)
    OnFirebaseRemoteInit->GameEvent.Add(this, &FirebaseRemoteHandler::FirstTimeFetchData);
}

void FirebaseRemoteHandler::OnDisable() {
  if (OnFirebaseRemoteInit)
    OnFirebaseRemoteInit->GameEvent.Remove(this, &FirebaseRemoteHandler::FirstTimeFetchData);
}

void FirebaseRemoteHandler::OnDestroy() {
  // The listener is removed here and not in OnDisable, so a handler that is merely disabled still
  // reacts to updates. An id of 0 means none is registered.
  if (updateListener_)
    backend::RemoteConfig::DefaultInstance().RemoveOnConfigUpdateListener(updateListener_);
  updateListener_ = 0;
}

void FirebaseRemoteHandler::FirstTimeFetchData() {
  engine::Log::Info("FirebaseRemote Trigger");
  FetchDataAsync();
  // The start-up event may be raised more than once: each time fetches again, but only one
  // listener is added.
  if (!updateListener_) {
    // The notice comes on the backend's thread: the listener holds only a handle, which it
    // passes on to the fetch; the handle is looked at on the main thread alone.
    engine::Ref<FirebaseRemoteHandler> self(this);
    updateListener_ = backend::RemoteConfig::DefaultInstance().AddOnConfigUpdateListener(
        [self](const backend::ConfigUpdate& update, backend::RemoteConfigError error) {
          ConfigUpdateListenerEventHandler(self, update, error);
        });
  }
  // Raised without waiting for the fetch, so later steps can run before the remote values are
  // applied.
  if (OnFirebaseCrashlyticInit) OnFirebaseCrashlyticInit->InvokeEvent();
}

void FirebaseRemoteHandler::ConfigUpdateListenerEventHandler(
    engine::Ref<FirebaseRemoteHandler> handler, const backend::ConfigUpdate& update,
    backend::RemoteConfigError error) {
  if (error != backend::RemoteConfigError::None) {
    engine::Log::Info("Error occurred while listening: " + std::string(backend::ToString(error)));
    return;
  }
  std::string keys;
  for (const auto& key : update.UpdatedKeys) {
    if (!keys.empty()) keys += ", ";
    keys += key;
  }
  engine::Log::Info("Updated keys: " + keys);
  // The keys serve the log only; an update leads to a complete fetch and apply, not to one per
  // key.
  StartFetch(std::move(handler));
}

void FirebaseRemoteHandler::FetchRemoteConfigData() {
  // Does nothing until the dependency check has succeeded.
  if (FirebaseHandler::instance && FirebaseHandler::instance->isFirebaseEnabled) FetchDataAsync();
}

backend::Task FirebaseRemoteHandler::FetchDataAsync() {
  return StartFetch(engine::Ref<FirebaseRemoteHandler>(this));
}

backend::Task FirebaseRemoteHandler::StartFetch(engine::Ref<FirebaseRemoteHandler> handler) {
  engine::Log::Info("Fetching data...");
  backend::Task fetch =
      backend::RemoteConfig::DefaultInstance().FetchAsync(std::chrono::milliseconds(0));
  fetch.ContinueWithOnMainThread([handler](const backend::Task& done) {
    if (handler) handler->FetchComplete(done);
  });
  // This task covers the fetch alone; activation and apply follow after it, so its completion does
  // not mean that the values are in place.
  return fetch;
}

void FirebaseRemoteHandler::FetchComplete(const backend::Task& fetchTask) {
  if (!fetchTask.IsCompleted()) {
    engine::Log::Error("Retrieval hasn't finished.");
    return;
  }
  auto& remoteConfig = backend::RemoteConfig::DefaultInstance();
  const backend::ConfigInfo info = remoteConfig.Info();
  // A completed task can still have failed, so the outcome is read from the fetch status. On
  // failure the values applied earlier stay as they are.
  if (info.LastFetchStatus != backend::FetchStatus::Success) {
    engine::Log::Error(std::string("FetchComplete") + " was unsuccessful\n" + "LastFetchStatus" +
                       ": " + std::string(backend::ToString(info.LastFetchStatus)));
    return;
  }
  engine::Ref<FirebaseRemoteHandler> self(this);
  remoteConfig.ActivateAsync().ContinueWithOnMainThread([self](const backend::Task&) {
    // Whether anything changed is not looked at: the apply always runs.
    if (self) self->ApplyRemoteValues();
  });
}

// Writes to target only if the remote value reads as a boolean. Otherwise target keeps its value
// and false tells the caller to stop.
bool FirebaseRemoteHandler::ApplySwitch(std::string_view key, bool& target) {
  const backend::ConfigValue value = RemoteValue(key);
  const std::optional<bool> on = value.BooleanValue();
  if (!on) {
    engine::Log::Error("Remote value of \"" + std::string(key) + "\" is not a switch: " +
                       Shown(value.StringValue) + "; the remote apply stops at this key");
    return false;
  }
  target = *on;
  return true;
}

void FirebaseRemoteHandler::ApplyRemoteValues() {
  // Set before any value is read, so it is true even if the apply stops early or there is no ads
  // data.
  _isRemoteConfigInitialized = true;
  // A bad value ends the apply where it stands: what came before it stays applied.
  [this] {
    if (!remoteConfigAdsData) return;
    RemoteConfigAdsData& data = *remoteConfigAdsData;
    for (auto& record : data.admobAd)
      if (!ApplySwitch(KeyName(record.remoteConfigAdsKey), record.isUsed)) return;
    // If the second record here has a bad value, the admobAd records and the first banner record
    // keep their new switches, while the native and interstitial records, the version and the
    // internet warning keep their old ones.
    for (auto& record : data.bannerCPAds)
      if (!ApplySwitch(KeyName(record.remoteConfigAdsKey), record.isUsed)) return;
    for (auto& record : data.nativeCPAds)
      if (!ApplySwitch(KeyName(record.remoteConfigAdsKey), record.isUsed)) return;
    for (auto& record : data.interstitialCPAds)
      if (!ApplySwitch(KeyName(record.remoteConfigAdsKey), record.isUsed)) return;
    // Comes after the four loops, so it runs only when every ad switch was read and stored.
    data.AllCPAdStatus();

    const auto versionKey = KeyName(RemoteConfigAdsKey_Other::VersionUpdate);
    const backend::ConfigValue version = RemoteValue(versionKey);
    const std::optional<double> number = version.DoubleValue();
    if (!number) {
      engine::Log::Error("Remote value of \"" + std::string(versionKey) + "\" is not a number: " +
                         Shown(version.StringValue) + "; the remote apply stops at this key");
      return;
    }
    data.UpdateVersionStatus(*number);

    // ApplySwitch needs a bool to write to, so the setting is read into a local and handed back
    // only after a good value.
    bool warning = data.InternetWarningStatus();
    if (!ApplySwitch(KeyName(RemoteConfigAdsKey_Other::InternetWarning), warning)) return;
    data.InternetWarningStatus(warning);

    engine::Log::Info(
        "Remote data loaded and ready for use. Last fetch time " +
        backend::FormatFetchTime(backend::RemoteConfig::DefaultInstance().Info().FetchTime) + ".");
  }();
  // The returns above leave only the lambda, so listeners are told even after a partial apply or
  // one without ads data.
  onRemoteApplied.Invoke();
}
