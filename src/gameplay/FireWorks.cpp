/*
 * Switches lists of confetti objects on and off, skipping empty entries. A burst ends through its
 * timed routine or through OnDisable, whichever comes first, and both go through
 * SetExplosionActive.
 */
#include "gameplay/FireWorks.h"

void FireWorks::PlayConfettiExplosion() {
  SetExplosionActive(true);
  StartRoutine(StopConfettiExplosion());
}

void FireWorks::PlayConfettiFountain() {
  for (auto& fountain : confettiFountain)
    if (fountain) fountain->SetActive(true);
}

engine::Routine FireWorks::StopConfettiExplosion() {
  co_await engine::WaitSeconds(kExplosionSeconds);
  SetExplosionActive(false);
}

void FireWorks::OnDisable() {
  SetExplosionActive(false);
}

void FireWorks::SetExplosionActive(bool active) {
  for (auto& burst : confettiExplosion)
    if (burst) burst->SetActive(active);
}
