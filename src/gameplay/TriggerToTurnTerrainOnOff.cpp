/*
 * On a player's contact the off-road set follows isTerrainOnOff, while the collider set goes on
 * whatever that flag says; unset references are skipped.
 */
#include "gameplay/TriggerToTurnTerrainOnOff.h"

#include "core/SoundController.h"
#include "gameplay/PlayerContact.h"
#include "platform/engine/Physics.h"

void TriggerToTurnTerrainOnOff::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayerContact(other)) return;
  if (offRoadEnv) offRoadEnv->SetActive(isTerrainOnOff);
  if (TerrainCol) TerrainCol->SetActive(true);
  if (SoundController::instance) SoundController::instance->GamePlayMusic(clips, volume);
  gameObject()->SetActive(false);
}
