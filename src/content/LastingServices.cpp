#include "content/LastingServices.h"

#include <optional>

#include "ads/AdsController.h"
#include "content/BackendServices.h"
#include "content/SoundClips.h"
#include "content/ads/AdsControllerPrefab.h"
#include "core/ControlSchemeSetting.h"
#include "core/CoroutineRunner.h"
#include "core/CurrencyController.h"
#include "core/LogsManager.h"
#include "core/SoundController.h"
#include "platform/engine/Audio.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "remote/FirebaseHandler.h"

namespace {

// Present when its slot is filled, or when one was created earlier in the same build and has
// not yet run its creation step.
template <class T>
bool Exists() {
  return engine::FindObjectOfType<T>(true) != nullptr;
}

void CreateSoundController() {
  engine::SceneObject* root = engine::CreateObject("SoundController");
  auto* music = engine::CreateObject("MusicSource", root)->AddComponent<engine::AudioSource>();
  auto* sfx = engine::CreateObject("SfxSource", root)->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<SoundController>();
  controller->musicSource = music;
  controller->sfxSource = sfx;
  AssignSoundClips(*controller);
  controller->vehicleMixer = engine::AudioMixer::Create("VehicleMixer");
  controller->vehicleAudioMixer = controller->vehicleMixer->CreateGroup("Vehicles");
  controller->vehicleMixer->ExposeVolume("volume", *controller->vehicleAudioMixer);
}

void CreateLogsManager() {
  engine::SceneObject* object = engine::CreateObject("LogsManager");
  // Logs stay on: the log file and the test driver's log reading rely on them.
  object->AddComponent<LogsManager>()->enableLogs = true;
  engine::KeepAcrossScenes(object);
}

}  // namespace

void EnsureLastingServices() {
  // The services are first missing at launch: that is when the stored settings that the
  // platform keeps only per process are applied.
  const bool launching = !Exists<LogsManager>();
  // Scene-set values must be in place before each service's creation step, also when this
  // runs outside a scene build.
  std::optional<engine::BuildScope> build;
  build.emplace();
  // The logging switch first, so that it decides about every line the others write.
  if (!Exists<LogsManager>()) CreateLogsManager();
  if (!Exists<CoroutineRunner>())
    engine::CreateObject("CoroutineRunner")->AddComponent<CoroutineRunner>();
  if (!Exists<CurrencyController>())
    engine::CreateObject("CurrencyController")->AddComponent<CurrencyController>();
  if (!Exists<SoundController>()) CreateSoundController();
  if (!Exists<FirebaseHandler>()) content::CreateBackendServices();
  // Last (it finds the version prompt), and before the start-up chain can raise AdsInit,
  // which it listens to.
  if (!Exists<AdsController>() && engine::Prefabs::IsRegistered(content::kAdsControllerPrefab))
    engine::Instantiate(content::kAdsControllerPrefab);
  build.reset();
  if (launching) ControlSchemeSetting::ApplyStored();
}
