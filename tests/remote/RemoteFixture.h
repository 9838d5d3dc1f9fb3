#pragma once
// A headless world with the backend stand-in started on a scratch data folder, whose remote
// values come from a JSON file the test writes, and the start-up chain's handlers wired to
// event assets of their own and to a settings asset with a record for every switch key.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/AdsInit.h"
#include "core/FirebaseAnalyticsInit.h"
#include "core/FirebaseCrashlyticsInit.h"
#include "core/FirebaseInit.h"
#include "core/FirebaseRemoteInit.h"
#include "engine_core/WorldFixture.h"
#include "engine_services/TestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "remote/FirebaseAnalyticsHandler.h"
#include "remote/FirebaseCrashlyticsHandler.h"
#include "remote/FirebaseHandler.h"
#include "remote/FirebaseRemoteHandler.h"
#include "remote/RemoteConfigAdsKeys.h"
#include "services/backend/BackendStandIn.h"

namespace remote_testing {

using Json = nlohmann::json;

// Listens to AdsInit as the ads controller does, noting whether it ran on the main thread.
class AdsStartProbe : public engine::Component {
 public:
  std::shared_ptr<AdsInit> event;
  int calls = 0;
  bool onMainThread = false;
  void Started() {
    ++calls;
    onMainThread = engine::MainThread::IsMainThread();
  }

 protected:
  void OnEnable() override { event->GameEvent.Add(this, &AdsStartProbe::Started); }
  void OnDisable() override { event->GameEvent.Remove(this, &AdsStartProbe::Started); }
};

// Every switch key once, all on; the scalars as shipped.
inline RemoteConfigAdsData AllSwitchesOn() {
  RemoteConfigAdsData data;
  for (auto key : AllKeys<RemoteConfigAdsKey_Admob>()) data.admobAd.push_back({key, true});
  for (auto key : AllKeys<RemoteConfigAdsKey_CPBanner>()) data.bannerCPAds.push_back({key, true});
  for (auto key : AllKeys<RemoteConfigAdsKey_CPNative>()) data.nativeCPAds.push_back({key, true});
  for (auto key : AllKeys<RemoteConfigAdsKey_CPInterstitial>())
    data.interstitialCPAds.push_back({key, true});
  BannerCpData banner;
  banner.remoteConfigAdsKey = RemoteConfigAdsKey_CPBanner::Tessamir_BannerCP;
  banner.isUsed = true;
  data.bannerCpData.push_back(banner);
  data.UpdateVersionStatus(0.5);
  data.InternetWarningStatus(false);
  return data;
}

class RemoteFixture : public engine::testing::WorldFixture {
 protected:
  RemoteFixture() {
    FirebaseHandler::instance.reset();
    engine::Log::SetEnabled(true);
    engine::Application::SetNetworkReachable(true);
    WriteTemplate(Json::object());
    services::BackendStart start;
    start.dataFolder = folder.Path();
    start.settings.remoteSource = templateFile();
    start.settings.watchInterval = std::chrono::milliseconds(10);
    services::BackendStandIn::Start(start);
  }
  void TearDown() override {
    services::BackendStandIn::Stop();
    WorldFixture::TearDown();
    FirebaseHandler::instance.reset();
    engine::Application::SetNetworkReachable(true);
  }

  std::string templateFile() const { return folder.File("remote_template.json"); }
  void WriteTemplate(const Json& values) { WriteSource(values.dump()); }
  // Replaces the source file whole (written beside it, then renamed), as a careful writer
  // does: the backend's watcher never reads it truncated and half written.
  void WriteSource(const std::string& text) {
    const std::string written = templateFile() + ".new";
    std::ofstream(written, std::ios::trunc) << text;
    std::filesystem::rename(written, templateFile());
  }

  // The chain's components on one object, as the lasting services hold them.
  void CreateHandlers() {
    engine::BuildScope build;  // the scene-set values are in place before the creation steps
    engine::SceneObject* object = engine::CreateObject("FirebaseHandler");
    remote = object->AddComponent<FirebaseRemoteHandler>();
    remote->OnFirebaseRemoteInit = remoteInit;
    remote->OnFirebaseCrashlyticInit = crashlyticsInit;
    remote->remoteConfigAdsData = &data;
    handler = object->AddComponent<FirebaseHandler>();
    handler->OnFirebaseAddedEvent = firebaseInit;
    handler->OnFirebaseRemoteInit = remoteInit;
    handler->_firebaseRemoteHandler = remote;
    auto* crash = object->AddComponent<FirebaseCrashlyticsHandler>();
    crash->OnFirebaseCrashlyticsInit = crashlyticsInit;
    crash->OnFirebaseAnalyticsInit = analyticsInit;
    auto* analytics = object->AddComponent<FirebaseAnalyticsHandler>();
    analytics->OnFirebaseAnalyticsInit = analyticsInit;
    analytics->OnAdsControllerInit = adsInit;
    auto* probeObject = engine::CreateObject("AdsController");
    probe = probeObject->AddComponent<AdsStartProbe>();
    probe->event = adsInit;
  }

  // Frames until `done`, letting the backend's threads answer between frames. The bound is
  // generous: it only keeps a broken build from hanging.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      services::BackendStandIn::WaitIdle();
      Frames(1);
      if (done()) return true;
      if (i > 20) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Runs the start-up chain from its first event until the ads start (or the chain stops).
  void RunChain() {
    firebaseInit->InvokeEvent();
    Until([this] { return probe->calls > 0; });
  }
  // Lets every pending fetch, activation and apply finish.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      services::BackendStandIn::WaitIdle();
      Frames(1);
    }
  }
  bool Applied() const { return remote->_isRemoteConfigInitialized; }

  std::vector<std::string> Lines(std::uint64_t since, engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Capture().Since(since).lines)
      if (line.level == level) out.push_back(line.text);
    return out;
  }
  std::vector<std::string> Infos(std::uint64_t since) const {
    return Lines(since, engine::LogLevel::Info);
  }
  std::vector<std::string> Errors(std::uint64_t since) const {
    return Lines(since, engine::LogLevel::Error);
  }
  int Count(std::uint64_t since, const std::string& text) const {
    int n = 0;
    for (const auto& line : engine::Log::Capture().Since(since).lines) n += line.text == text;
    return n;
  }
  static std::uint64_t Mark() { return engine::Log::Capture().NextSeq(); }

  engine::testing::ScratchFolder folder;
  RemoteConfigAdsData data = AllSwitchesOn();
  std::shared_ptr<FirebaseInit> firebaseInit = std::make_shared<FirebaseInit>();
  std::shared_ptr<FirebaseRemoteInit> remoteInit = std::make_shared<FirebaseRemoteInit>();
  std::shared_ptr<FirebaseCrashlyticsInit> crashlyticsInit =
      std::make_shared<FirebaseCrashlyticsInit>();
  std::shared_ptr<FirebaseAnalyticsInit> analyticsInit = std::make_shared<FirebaseAnalyticsInit>();
  std::shared_ptr<AdsInit> adsInit = std::make_shared<AdsInit>();
  FirebaseRemoteHandler* remote = nullptr;
  FirebaseHandler* handler = nullptr;
  AdsStartProbe* probe = nullptr;
};

}  // namespace remote_testing
