#pragma once
// Watches the route line's drawer and switches it back on once it stands on the walkable mesh
// and has not moved since the previous frame's test. Nothing here switches the drawer off. The
// answer is logged when it changes, not every frame.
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

  static constexpr float kOnMeshThreshold = 3;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  float onMeshThreshold = kOnMeshThreshold;
  std::optional<bool> lastAnswer_;
};

// a and b count as equal when they differ by less than a millionth of the larger magnitude (or
// eight times the smallest positive single-precision value, for numbers near zero).
bool ApproximatelyEqual(float a, float b);
