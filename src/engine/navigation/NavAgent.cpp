/*
 * Plans a path from the agent's position over the active navmesh and keeps its corners until the
 * next request or reset.
 */
#include "platform/engine/NavAgent.h"

#include "platform/engine/Navigation.h"
#include "platform/engine/SceneObject.h"

namespace engine {

bool NavAgent::SetDestination(const Vec3& target) {
  destination_ = target;
  // Clearing comes before the early return, so a failed request leaves no old path behind, though
  // destination_ still changes.
  ResetPath();
  if (!isActiveAndEnabled()) return false;
  const std::shared_ptr<NavMesh> mesh = Navigation::Active();
  return mesh && mesh->FindPath(transform().position(), target, corners_, &complete_);
}

void NavAgent::ResetPath() {
  corners_.clear();
  complete_ = false;
}

bool NavAgent::isOnNavMesh() const {
  if (!isActiveAndEnabled()) return false;
  const std::shared_ptr<NavMesh> mesh = Navigation::Active();
  return mesh && mesh->IsOnMesh(transform().position());
}

}  // namespace engine
