#pragma once
// Watches the route line's drawer and switches it back on once it stands on the walkable mesh
// and has not moved since the previous frame's test. Nothing here switches the drawer off.
// Whether the drawer stands over the mesh is logged when it changes, not every frame.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class IsVehicleOnNavMesh : public engine::Component {
 public:
  // Set in the scene: the route line's drawer.
  engine::Ref<engine::SceneObject> pathDrawer;
  // The drawer's position at the last failed test (or when this was enabled).
  engine::Vec3 agentStartPos{0.0f};

  bool IsAgentOnNavMesh(engine::SceneObject* agentObject) const;
  // Over the walkable mesh: its nearest point within the threshold lies straight below or at p.
  bool StandsOnMesh(const engine::Vec3& p) const;

  static constexpr float kOnMeshThreshold = 3;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  // Within a hair of where the last failed test left it.
  bool Still(const engine::Vec3& p) const;

  float onMeshThreshold = kOnMeshThreshold;
  std::optional<bool> lastAnswer_;
};

// a and b count as equal when they differ by less than a millionth of the larger magnitude (or
// eight times the smallest positive single-precision value, for numbers near zero).
bool ApproximatelyEqual(float a, float b);
