/*
 * Turns a trigger contact into the snap onto the deck: the tag check drops unrelated triggers
 * before the parent search, and a tagged zone without an AutoLoading is ignored.
 */
#include "gameplay/AutoLoadingCar.h"

#include "gameplay/AutoLoading.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

void AutoLoadingCar::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* zone = other.gameObject();
  if (!zone->CompareTag("AutoLoading")) return;
  engine::Log::Info("AutoLoding Here");
  if (auto* assist = zone->GetComponentInParent<AutoLoading>()) {
    engine::Log::Info("AutoLoading");
    assist->ChangeNewCarPosition();
  }
}
