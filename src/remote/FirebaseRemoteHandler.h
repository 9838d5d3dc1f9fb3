#pragma once
// Brings the remote ad settings into the game. On `FirebaseRemoteInit` it starts the first
// fetch, listens for the service's update notices and raises `FirebaseCrashlyticsInit` without
// waiting for the fetch. Each successful fetch is activated and applied to the shared
// `RemoteConfigAdsData` on the main thread; every update notice fetches and applies again.
#include <memory>
#include <string>

#include "core/FirebaseCrashlyticsInit.h"
#include "core/FirebaseRemoteInit.h"
#include "platform/backend/Backend.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "remote/RemoteConfigAdsData.h"

class FirebaseRemoteHandler : public engine::Component {
 public:
  // Set in the scene.
  std::shared_ptr<FirebaseRemoteInit> OnFirebaseRemoteInit;
  std::shared_ptr<FirebaseCrashlyticsInit> OnFirebaseCrashlyticInit;
  RemoteConfigAdsData* remoteConfigAdsData = nullptr;  // the shared asset, lives for the process

  // True once an apply step has begun; never false again.
  bool _isRemoteConfigInitialized = false;

  // Called after every apply step, whole or stopped at a bad value (the version prompt's check
  // is bound here in the scene).
  engine::Callbacks<> onRemoteApplied;

  // Listener of `FirebaseRemoteInit`.
  void FirstTimeFetchData();
  // The retry: fetches again when the analytics bootstrap exists and is enabled.
  void FetchRemoteConfigData();
  // Starts one fetch; its completion runs on the main thread.
  backend::Task FetchDataAsync();
  void FetchComplete(const backend::Task& fetchTask);
  // The apply step: writes the activated values into the ad settings, in order, and stops at
  // a value that does not read.
  void ApplyRemoteValues();
  // The update listener, called on the backend's thread: logs, then fetches again. It gets
  // the handler as a handle, looked at only on the main thread when the fetch completes.
  static void ConfigUpdateListenerEventHandler(engine::Ref<FirebaseRemoteHandler> handler,
                                               const backend::ConfigUpdate& update,
                                               backend::RemoteConfigError error);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static backend::Task StartFetch(engine::Ref<FirebaseRemoteHandler> handler);
  bool ApplySwitch(std::string_view key, bool& target);

  backend::RemoteConfig::ListenerId updateListener_ = 0;
};
