#pragma once
// The privacy-policy screen: asks once for acceptance, then goes on to the main menu. Once
// accepted ("Privacy" stored), later launches pass it after 2 s without asking.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class Splash : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> PrivacyPanel;  // set in the scene

  // The accept control: stores the acceptance and loads the main menu, the first time only.
  void privacyPolicyAccept();
  // The policy link: opens the address outside the game.
  void OpenLink(const std::string& link);

 protected:
  void OnStart() override;

 private:
  engine::Routine Privacy();
};
