/*
 * Waits two seconds, then either loads the main menu or raises the privacy panel, depending on
 * whether the acceptance key exists.
 */
#include "menus/Splash.h"

#include "core/StoredKeys.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scenes.h"

void Splash::OnStart() {
  StartRoutine(Privacy());
}

engine::Routine Splash::Privacy() {
  // 1.
  co_await engine::WaitSeconds(2);
  // 2. Accepted before: straight on; else the panel waits for the player.
  if (StoredKeys::Privacy.Exists()) {
    engine::Scenes::Load("MainMenu");
    co_return;
  }
  if (PrivacyPanel) PrivacyPanel->SetActive(true);
}

void Splash::privacyPolicyAccept() {
  // A second press while the scene is still loading finds the key and does nothing. Only the key's
  // presence is tested, not its value.
  if (StoredKeys::Privacy.Exists()) return;
  StoredKeys::Privacy.Set("P");
  engine::Scenes::Load("MainMenu");
}

void Splash::OpenLink(const std::string& link) {
  engine::Application::OpenURL(link);
}
