/*
 * Plays the clicks through the shared sound controller, which must already exist, whereas an event
 * is simply dropped when there is no sender.
 */
#include "menus/MenuActions.h"

#include "core/SoundController.h"
#include "remote/FirebaseHandler.h"

namespace menu_actions {

void PlayButton() {
  SoundController::instance->PlayOneShot(AudioClips::button);
}

void PlayBack() {
  SoundController::instance->PlayOneShot(AudioClips::back);
}

void SendEvent(const std::string& event) {
  if (FirebaseHandler::instance) FirebaseHandler::instance->_SendEvents(event);
}

}  // namespace menu_actions
