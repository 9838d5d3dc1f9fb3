#pragma once
// The update prompt: shows its panel when the running version is lower than the newest
// version published through remote configuration, and opens the game's store page from it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "remote/RemoteConfigAdsData.h"

class VersionUpdater : public engine::Component {
 public:
  // Set in the scene.
  RemoteConfigAdsData* remoteConfigAdsData = nullptr;
  engine::Ref<engine::SceneObject> _Pannel;
  // The store page address is storePagePrefix + applicationId (the game's configuration).
  std::string storePagePrefix = "market://details?id=";
  std::string applicationId;

  // Compares the versions and shows or hides the panel.
  void IsUpdateVersionAvailable();
  // Shows (true) or hides (false) the panel: its close control.
  void Status(bool isActive);
  // Opens the game's own store page: the panel's update control.
  void VersionUpdateLink();
};
