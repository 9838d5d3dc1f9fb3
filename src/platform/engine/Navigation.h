#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/engine/NavAgent.h"
#include "platform/engine/NavMesh.h"

namespace engine {

/// The walkable mesh of the loaded world. The scene that builds (or loads) the mesh sets it;
/// the static queries and path agents work on it and fail while none is set.
class Navigation {
 public:
  static void SetActive(std::shared_ptr<NavMesh> mesh);
  static std::shared_ptr<NavMesh> Active();

  /// Nearest walkable point within `maxDistance` of `point` on the active mesh.
  static bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit);
  /// Path corners on the active mesh (see NavMesh::FindPath); false with no corners when none.
  static bool CalculatePath(const glm::vec3& from, const glm::vec3& to,
                            std::vector<glm::vec3>& corners);
};

}  // namespace engine
