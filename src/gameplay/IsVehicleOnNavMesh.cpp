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
  const engine::Vec3 tested = pathDrawer->transform().position();
  const bool overTested = StandsOnMesh(tested);
  const bool onMesh = overTested && Still(tested);
  if (onMesh)
    pathDrawer->SetActive(true);
  else
    agentStartPos = pathDrawer->transform().position();
  // The log says whether the drawer stands over the walkable mesh, when that changes: the full
  // answer above also asks for standing still, which flips with every physics step while
  // driving. The mesh is asked again only if switching the drawer on moved it.
  const engine::Vec3 now = pathDrawer->transform().position();
  const bool overMesh = now == tested ? overTested : StandsOnMesh(now);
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
  return StandsOnMesh(p) && Still(p);
}

bool IsVehicleOnNavMesh::Still(const engine::Vec3& p) const {
  const engine::Vec3 moved = p - agentStartPos;
  return glm::dot(moved, moved) < kStillSquared;
}
