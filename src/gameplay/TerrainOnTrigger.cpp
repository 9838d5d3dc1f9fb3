/*
 * A player's contact switches the sets chosen by the volume's own tag; with any other tag nothing
 * changes and the volume stays on.
 */
#include "gameplay/TerrainOnTrigger.h"

#include "gameplay/EnvironmentManager.h"
#include "gameplay/PlayerContact.h"
#include "platform/engine/Physics.h"

namespace {

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void TerrainOnTrigger::OnCreate() {
  EnvironmentManager::StartUp(*this, environment.get(), offRoadEnv.get());
}

void TerrainOnTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayerContact(other)) return;
  engine::SceneObject* self = gameObject();
  if (self->tag() == "OffRoad") {
    self->SetActive(false);
    SetActive(offRoadEnv.get(), true);
    SetActive(offTerrainCol.get(), true);
  } else if (self->tag() == "ONRoad") {
    self->SetActive(false);
    // The off-road collider set is not touched in this branch, so it keeps the state it had.
    SetActive(offRoadEnv.get(), false);
    SetActive(onTerrainCol.get(), true);
  }
}
