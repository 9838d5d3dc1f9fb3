/*
 * Derives its object's world pose from the target's; a missing or inactive target leaves the last
 * pose standing.
 */
#include "content/level/PoseFollower.h"

void PoseFollower::Follow() {
  if (!target || !target->activeInHierarchy()) return;
  const engine::Transform& t = target->transform();
  gameObject()->transform().SetPositionAndRotation(t.position() + t.rotation() * localPosition,
                                                   t.rotation() * localRotation);
}
