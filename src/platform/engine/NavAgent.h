#pragma once
// A path agent: plans a path on the active walkable mesh from its object's world position to a
// destination and keeps the path's corner points. It does not move the object.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class NavAgent : public Component {
 public:
  /// Remembers `target` and plans to it from the object's world position on the active mesh.
  /// False, with no path, when the agent is not active and enabled, no mesh is active, or an
  /// end is off the mesh. An unreachable target gives a path to the nearest reachable point.
  bool SetDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }

  bool HasPath() const { return !corners_.empty(); }
  /// True when the path reaches the destination rather than stopping short of it.
  bool PathComplete() const { return HasPath() && complete_; }
  /// The path from the start (on the mesh) to its end; empty without a path.
  const std::vector<Vec3>& Corners() const { return corners_; }
  void ResetPath();

  /// True when the agent is active and enabled and its object stands on the active mesh
  /// (within the mesh's query box, so a path can start there).
  bool isOnNavMesh() const;

 protected:
  void OnDisable() override { ResetPath(); }

 private:
  Vec3 destination_{0.0f};
  std::vector<Vec3> corners_;
  bool complete_ = false;
};

}  // namespace engine
