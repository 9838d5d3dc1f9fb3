#include "platform/engine/Navigation.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

/// The active-mesh slot. A query holds its own reference or the slot's lock, so replacing the
/// mesh meanwhile is safe.
struct ActiveSlot {
  std::mutex mutex;
  std::shared_ptr<NavMesh> mesh;
};

ActiveSlot& Slot() {
  static ActiveSlot slot;
  return slot;
}

}  // namespace

void Navigation::SetActive(std::shared_ptr<NavMesh> mesh) {
  std::shared_ptr<NavMesh> previous;
  {
    std::lock_guard lock(Slot().mutex);
    previous = std::exchange(Slot().mesh, std::move(mesh));
  }
  // `previous` is released here, outside the lock.
}

std::shared_ptr<NavMesh> Navigation::Active() {
  std::lock_guard lock(Slot().mutex);
  return Slot().mesh;
}

bool Navigation::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit) {
  // Asked every frame: the slot's lock keeps the mesh alive through the query, instead of a
  // reference of its own (a replacement waits for the query; the mesh never calls back here).
  std::lock_guard lock(Slot().mutex);
  const NavMesh* mesh = Slot().mesh.get();
  return mesh && mesh->SamplePosition(point, maxDistance, hit);
}

bool Navigation::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                               std::vector<glm::vec3>& corners) {
  const std::shared_ptr<NavMesh> mesh = Active();
  if (!mesh) {
    corners.clear();
    return false;
  }
  return mesh->FindPath(from, to, corners);
}

}  // namespace engine
