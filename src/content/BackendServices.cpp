/*
 * Builds two objects: a canvas with the version prompt and its hidden panel, then one object with
 * the remote, bootstrap, crash and analytics handlers. The handlers are linked mainly by the
 * start-up events they share. The prompt and the remote handler point at the same settings object,
 * so both see one set of values. The prompt is built first because the remote handler's callback
 * captures a reference to it.
 */
#include "content/BackendServices.h"

#include "content/GameConfig.h"
#include "content/RemoteAdsDataFile.h"
#include "content/StartupEvents.h"
#include "content/ui/UiKit.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "remote/FirebaseAnalyticsHandler.h"
#include "remote/FirebaseCrashlyticsHandler.h"
#include "remote/FirebaseHandler.h"
#include "remote/FirebaseRemoteHandler.h"
#include "remote/VersionUpdater.h"

namespace content {
namespace {

using engine::SceneObject;

constexpr int kPromptSortOrder = 50;  // above the menus and the game's interface

// The update panel in the interface's style: the message, "UPDATE" and "LATER".
SceneObject* BuildUpdatePanel(SceneObject* canvas, VersionUpdater* updater) {
  ui::RegisterUiPictures();
  ui::Panel panel = ui::MakePanel(canvas, "UpdatePanel", "Update available", {900, 520});
  ui::Label(panel.body, "Message", "A newer version of Haulpark is out. Update now?", {0, 40},
            {800, 100}, 38);
  // LATER passes an argument to Status, so it needs its own lambda; the reference is tested at the
  // click in case the updater is gone by then.
  engine::Ref<VersionUpdater> ref = updater;
  ui::TextButton(panel.body, "UpdateBtn", "UPDATE", {-180, -130}, {300, 100},
                 ui::ButtonKind::Primary, ui::Bind(updater, &VersionUpdater::VersionUpdateLink));
  ui::TextButton(panel.body, "LaterBtn", "LATER", {180, -130}, {300, 100}, ui::ButtonKind::Neutral,
                 [ref] {
                   if (ref) ref->Status(false);
                 });
  // Starts inactive, so the prompt's canvas shows nothing until the panel is activated.
  panel.root->SetActive(false);
  return panel.root;
}

}  // namespace

void CreateBackendServices() {
  const StartupEventAssets& events = StartupEvents();
  const GameConfig& config = SharedGameConfig();
  RemoteConfigAdsData& settings = SharedRemoteAdsData();

  SceneObject* prompt = engine::CreateObject("VersionUpdater");
  prompt->AddComponent<engine::Canvas>()->sortOrder = kPromptSortOrder;
  auto* updater = prompt->AddComponent<VersionUpdater>();
  updater->remoteConfigAdsData = &settings;
  updater->storePagePrefix = config.storePagePrefix;
  updater->applicationId = config.applicationId;
  // The panel is a child of the prompt, so keeping the prompt across scenes keeps the panel too.
  updater->_Pannel = BuildUpdatePanel(prompt, updater);
  engine::KeepAcrossScenes(prompt);

  SceneObject* object = engine::CreateObject("FirebaseHandler");
  auto* remote = object->AddComponent<FirebaseRemoteHandler>();
  remote->OnFirebaseRemoteInit = events.firebaseRemoteInit;
  remote->OnFirebaseCrashlyticInit = events.firebaseCrashlyticsInit;
  remote->remoteConfigAdsData = &settings;
  engine::Ref<VersionUpdater> updaterRef = updater;
  remote->onRemoteApplied.Add([updaterRef] {
    if (updaterRef) updaterRef->IsUpdateVersionAvailable();
  });

  auto* handler = object->AddComponent<FirebaseHandler>();
  handler->OnFirebaseAddedEvent = events.firebaseInit;
  handler->OnFirebaseRemoteInit = events.firebaseRemoteInit;
  // The bootstrap takes the remote handler directly, so that component must be added before this
  // one.
  handler->_firebaseRemoteHandler = remote;

  auto* crashlytics = object->AddComponent<FirebaseCrashlyticsHandler>();
  // Sits between two stages: it shares one event with the remote handler above and the other with
  // the analytics handler below.
  crashlytics->OnFirebaseCrashlyticsInit = events.firebaseCrashlyticsInit;
  crashlytics->OnFirebaseAnalyticsInit = events.firebaseAnalyticsInit;

  auto* analytics = object->AddComponent<FirebaseAnalyticsHandler>();
  analytics->OnFirebaseAnalyticsInit = events.firebaseAnalyticsInit;
  analytics->OnAdsControllerInit = events.adsInit;
}

}  // namespace content
