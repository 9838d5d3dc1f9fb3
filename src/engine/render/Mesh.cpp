/*
 * Refreshes a mesh's bounding box and revision number after its vertices change.
 */
#include "platform/engine/Render.h"

namespace engine {

void Mesh::MarkChanged() {
  ++revision_;
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = Vec3(0);
    return;
  }
  // Starting from a real vertex keeps the origin out.
  boundsMin_ = boundsMax_ = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

}  // namespace engine
