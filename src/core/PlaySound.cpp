/*
 * Needs the shared sound controller to exist before the call.
 */
#include "core/PlaySound.h"

#include "core/SoundController.h"

void PlaySound::PlaySwooshSound() {
  SoundController::instance->PlayOneShot(AudioClips::swoosh);
}
