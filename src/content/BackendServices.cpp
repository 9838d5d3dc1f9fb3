#include "content/BackendServices.h"

#include "content/GameConfig.h"
#include "content/RemoteAdsDataFile.h"
#include "content/StartupEvents.h"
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
using engine::Vec2;

constexpr int kPromptSortOrder = 50;  // above the menus and the game's interface

engine::RectTransform* Place(SceneObject* object, Vec2 position, Vec2 size) {
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  rect->SetAnchor({0.5f, 0.5f});
  return rect;
}

engine::Text* Label(SceneObject* parent, std::string name, std::string text, Vec2 position,
                    Vec2 size, float fontSize) {
  SceneObject* object = engine::CreateObject(std::move(name), parent);
  Place(object, position, size);
  auto* label = object->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = engine::colors::kWhite;
  return label;
}

engine::Button* Button(SceneObject* parent, std::string name, std::string text, Vec2 position,
                       const engine::Color& color, std::function<void()> onClick) {
  SceneObject* object = engine::CreateObject(std::move(name), parent);
  const Vec2 size{300, 100};
  Place(object, position, size);
  object->AddComponent<engine::Image>()->color = color;
  auto* button = object->AddComponent<engine::Button>();
  button->onClick.Add(std::move(onClick));
  Label(object, "label", std::move(text), {0, 0}, size, 40)->bold = true;
  return button;
}

// The update panel: a dimmed screen, a card with the message, "UPDATE" and "LATER".
SceneObject* BuildUpdatePanel(SceneObject* canvas, engine::Ref<VersionUpdater> updater) {
  SceneObject* panel = engine::CreateObject("UpdatePanel", canvas);
  auto* cover = panel->AddComponent<engine::RectTransform>();
  cover->anchorMin = {0, 0};
  cover->anchorMax = {1, 1};
  cover->sizeDelta = {0, 0};
  auto* dim = panel->AddComponent<engine::Image>();
  dim->color = {0, 0, 0, 0.7f};
  dim->raycastTarget = true;  // the game behind waits for an answer

  SceneObject* card = engine::CreateObject("Card", panel);
  Place(card, {0, 0}, {900, 480});
  card->AddComponent<engine::Image>()->color = {0.12f, 0.16f, 0.24f, 0.97f};
  Label(card, "Title", "Update available", {0, 150}, {820, 90}, 56)->bold = true;
  Label(card, "Message", "A newer version of Haulpark is out. Update now?", {0, 40}, {820, 90}, 36);
  Button(card, "UpdateBtn", "UPDATE", {-170, -140}, {0.2f, 0.7f, 0.3f, 1}, [updater] {
    if (updater) updater->VersionUpdateLink();
  });
  Button(card, "LaterBtn", "LATER", {170, -140}, {0.45f, 0.45f, 0.5f, 1}, [updater] {
    if (updater) updater->Status(false);
  });
  panel->SetActive(false);
  return panel;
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
  handler->_firebaseRemoteHandler = remote;

  auto* crashlytics = object->AddComponent<FirebaseCrashlyticsHandler>();
  crashlytics->OnFirebaseCrashlyticsInit = events.firebaseCrashlyticsInit;
  crashlytics->OnFirebaseAnalyticsInit = events.firebaseAnalyticsInit;

  auto* analytics = object->AddComponent<FirebaseAnalyticsHandler>();
  analytics->OnFirebaseAnalyticsInit = events.firebaseAnalyticsInit;
  analytics->OnAdsControllerInit = events.adsInit;
}

}  // namespace content
