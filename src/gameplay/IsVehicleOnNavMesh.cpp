#include "gameplay/IsVehicleOnNavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Navigation.h"

namespace {

// The single-precision square of 0.00001: closer than this counts as not having moved.
constexpr float kStillSquared = 9.9999994e-11f;

}  // namespace

bool ApproximatelyEqual(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(b - a) < tolerance;
}

void IsVehicleOnNavMesh::OnEnable() {
  if (pathDrawer) agentStartPos = pathDrawer->transform().position();
}

void IsVehicleOnNavMesh::OnUpdate() {
  if (!pathDrawer) return;
  const bool onMesh = IsAgentOnNavMesh(pathDrawer.get());
  if (onMesh)
    pathDrawer->SetActive(true);
  else
    agentStartPos = pathDrawer->transform().position();
  // The log says whether the drawer stands over the walkable mesh, when that changes: the full
  // answer above also asks for standing still, which flips with every physics step while
  // driving.
  const bool overMesh = StandsOnMesh(pathDrawer->transform().position());
  if (lastAnswer_ != overMesh) {
    lastAnswer_ = overMesh;
    engine::Log::Info(std::string("Route line on the walkable mesh: ") +
                      (overMesh ? "true" : "false"));
  }
}

bool IsVehicleOnNavMesh::StandsOnMesh(const engine::Vec3& p) const {
  engine::Vec3 hit;
  if (!engine::Navigation::SamplePosition(p, onMeshThreshold, hit)) return false;
  return ApproximatelyEqual(p.x, hit.x) && ApproximatelyEqual(p.z, hit.z) && p.y >= hit.y;
}

bool IsVehicleOnNavMesh::IsAgentOnNavMesh(engine::SceneObject* agentObject) const {
  if (!agentObject) return false;
  const engine::Vec3 p = agentObject->transform().position();
  if (!StandsOnMesh(p)) return false;
  const engine::Vec3 moved = p - agentStartPos;
  return glm::dot(moved, moved) < kStillSquared;
}
