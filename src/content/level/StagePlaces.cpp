/*
 * Turns a truck's pose and gear layout into world points along its long axis, and world points
 * back into its frame.
 */
#include "content/level/StagePlaces.h"

namespace content {

StagePlaces StagePlacesAround(const engine::Vec3& position, const engine::Quat& rotation,
                              const TruckGearLayout& gear) {
  auto at = [&](float z) { return position + rotation * engine::Vec3(0, 0, z); };
  StagePlaces p;
  const float loadingZ = gear.rampFootZ - 1.2f;
  p.loadingZ = loadingZ;
  p.loading = at(loadingZ);
  p.deck = at(gear.deckCentreZ + kDeckGoalAhead);
  p.staging = at(loadingZ - kStagingDistance);
  p.backOff = at(gear.rampFootZ - kBackOffDistance);
  engine::Vec3 f = rotation * engine::kForward;
  // Flattened so the heading stays level on a slope; a truck pointing straight up or down leaves
  // nothing to normalise.
  f.y = 0;
  p.forward = glm::length(f) > 1e-5f ? glm::normalize(f) : engine::kForward;
  return p;
}

engine::Vec3 InTruckFrame(const engine::Vec3& position, const engine::Quat& rotation,
                          const engine::Vec3& world) {
  return glm::inverse(rotation) * (world - position);
}

}  // namespace content
