#pragma once
// Whether a collider that entered a volume belongs to a player vehicle: its own object, or the
// object that owns its rigid body (a vehicle's boxes sit on a child of the tagged root), is
// tagged "Player".
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

inline bool IsPlayerContact(const engine::Collider& other) {
  if (other.gameObject()->tag() == "Player") return true;
  const engine::Rigidbody* body = other.attachedRigidbody();
  return body && body->gameObject()->tag() == "Player";
}
