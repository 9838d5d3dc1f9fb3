#include "platform/engine/NavMesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "engine/navigation/NavBakeFormat.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshImpl.h"

namespace engine {
namespace {

void SetError(std::string* out, const std::string& message) {
  if (out) *out = message;
}

// How far beyond the reach of a search the kept list of nearby polygons extends, and how much
// of that must still be left around the box of a search that uses the list (metres).
constexpr float kNearbyReach = 2.5f;
constexpr float kNearbyMargin = 0.05f;

/// Keeps the polygon point closest to the query point among all polygons a box touches (the
/// last of them in Detour's order when several are equally near).
class NearestPointSearch : public dtPolyQuery {
 public:
  NearestPointSearch(const dtNavMeshQuery& query, const glm::vec3& point, float maxDistance)
      : query_(query),
        point_(point),
        bestSquared_(maxDistance * maxDistance),
        boundSquared_(bestSquared_) {}

  // A polygon known to hold a point `squared` away: none farther can win, so they are passed
  // over from the start, and this one's point is not worked out again when the box meets it.
  void SetHint(dtPolyRef ref, const glm::vec3& closest, float squared) {
    hintRef_ = ref;
    hintClosest_ = closest;
    boundSquared_ = std::min(boundSquared_, squared);
  }

  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) Consider(*tile, *polys[i], refs[i]);
  }
  // Polygons in the order Detour visits them.
  void Consider(const dtMeshTile& tile, const dtPoly& poly, dtPolyRef ref) {
    if (FartherThanBest(tile, poly)) return;
    glm::vec3 closest;
    if (ref == hintRef_)
      closest = hintClosest_;
    else if (dtStatusFailed(query_.closestPointOnPoly(ref, &point_.x, &closest.x, nullptr)))
      return;
    const glm::vec3 d = closest - point_;
    const float squared = glm::dot(d, d);
    if (squared <= bestSquared_) {
      bestSquared_ = squared;
      boundSquared_ = std::min(boundSquared_, squared);
      best_ = closest;
      bestRef_ = ref;
      found_ = true;
    }
  }
  bool Found() const { return found_; }
  const glm::vec3& Best() const { return best_; }
  dtPolyRef BestRef() const { return bestRef_; }

 private:
  // A polygon whose outline lies (on the ground plane) farther away than the best point so far
  // (or the hint's) cannot hold a nearer one: its closest point is within the outline's box.
  // The slack keeps rounding from ever skipping a polygon that would win.
  bool FartherThanBest(const dtMeshTile& tile, const dtPoly& poly) const {
    float minX = FLT_MAX, maxX = -FLT_MAX, minZ = FLT_MAX, maxZ = -FLT_MAX;
    for (int j = 0; j < poly.vertCount; ++j) {
      const float* v = &tile.verts[poly.verts[j] * 3];
      minX = std::min(minX, v[0]);
      maxX = std::max(maxX, v[0]);
      minZ = std::min(minZ, v[2]);
      maxZ = std::max(maxZ, v[2]);
    }
    const float dx = std::max({minX - point_.x, point_.x - maxX, 0.0f});
    const float dz = std::max({minZ - point_.z, point_.z - maxZ, 0.0f});
    return dx * dx + dz * dz > boundSquared_ * 1.001f + 1e-4f;
  }

  const dtNavMeshQuery& query_;
  glm::vec3 point_;
  float bestSquared_;
  float boundSquared_;  // no polygon farther than this can win
  glm::vec3 best_{0.0f};
  dtPolyRef bestRef_ = 0;
  bool found_ = false;
  dtPolyRef hintRef_ = 0;
  glm::vec3 hintClosest_{0.0f};
};

/// Keeps every polygon a box touches, in the order Detour visits them.
class PolyCollector : public dtPolyQuery {
 public:
  explicit PolyCollector(std::vector<NavMesh::Impl::NearbyPoly>& out) : out_(out) {}
  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) out_.push_back({tile, polys[i], refs[i]});
  }

 private:
  std::vector<NavMesh::Impl::NearbyPoly>& out_;
};

// Bit for bit the same numbers: the same question asked again.
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
  return std::bit_cast<std::array<uint32_t, 3>>(a) == std::bit_cast<std::array<uint32_t, 3>>(b);
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::Build(std::span<const glm::vec3> vertices,
                                        std::span<const int> indices,
                                        const NavMeshSettings& settings, std::string* error) {
  std::string why;
  std::optional<nav::NavMeshData> data =
      nav::NavMeshBuilder(vertices, indices, settings).Build(why);
  std::unique_ptr<Impl> impl = data ? Impl::Create(std::move(*data), why) : nullptr;
  if (!impl) {
    SetError(error, why);
    return nullptr;
  }
  return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::vector<uint8_t> NavMesh::Serialize() const {
  std::lock_guard lock(impl_->mutex);
  return nav::NavBakeFormat::Write(*impl_->mesh);
}

std::shared_ptr<NavMesh> NavMesh::LoadBaked(std::span<const uint8_t> bytes, std::string* error) {
  std::string why;
  std::optional<nav::NavMeshData> data = nav::NavBakeFormat::Read(bytes, why);
  std::unique_ptr<Impl> impl = data ? Impl::Create(std::move(*data), why) : nullptr;
  if (!impl) {
    SetError(error, why);
    return nullptr;
  }
  return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners,
                       bool* complete) const {
  corners.clear();
  if (complete) *complete = false;
  std::lock_guard lock(impl_->mutex);
  const Impl& m = *impl_;
  glm::vec3 start, end;
  const dtPolyRef startRef = m.Nearest(from, m.halfExtents, start);
  const dtPolyRef endRef = m.Nearest(to, m.halfExtents, end);
  if (!startRef || !endRef) return false;

  int polyCount = 0;
  const dtStatus status =
      m.query->findPath(startRef, endRef, &start.x, &end.x, &m.filter, m.pathPolys.data(),
                        &polyCount, static_cast<int>(m.pathPolys.size()));
  if (dtStatusFailed(status) || polyCount == 0) return false;
  const bool reached = m.pathPolys[polyCount - 1] == endRef;
  if (!reached) {
    // Stop at the reachable point nearest to the target, not at the target itself.
    glm::vec3 closest;
    if (dtStatusFailed(
            m.query->closestPointOnPoly(m.pathPolys[polyCount - 1], &end.x, &closest.x, nullptr)))
      return false;
    end = closest;
  }
  int pointCount = 0;
  const int maxPoints = static_cast<int>(m.straightPoints.size() / 3);
  if (dtStatusFailed(m.query->findStraightPath(&start.x, &end.x, m.pathPolys.data(), polyCount,
                                               m.straightPoints.data(), nullptr, nullptr,
                                               &pointCount, maxPoints)) ||
      pointCount == 0)
    return false;
  corners.resize(pointCount);
  for (int i = 0; i < pointCount; ++i)
    corners[i] = glm::vec3(m.straightPoints[3 * i], m.straightPoints[3 * i + 1],
                           m.straightPoints[3 * i + 2]);
  if (complete) *complete = reached;
  return true;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit) const {
  if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
  std::lock_guard lock(impl_->mutex);
  const Impl& m = *impl_;
  Impl::LastSample& last = m.lastSample;
  if (!last.valid || !SameBits(last.point, point) ||
      std::bit_cast<uint32_t>(last.maxDistance) != std::bit_cast<uint32_t>(maxDistance)) {
    NearestPointSearch search(*m.query, point, maxDistance);
    // The polygon of the last answer usually holds this one too (a vehicle moves a little per
    // frame): no point farther than its point can win, so the box only needs to reach that far
    // (with room for rounding). Every polygon that can win still lies in the smaller box (the
    // box trees bound each polygon's surface), and Detour visits them in the same order, so the
    // answer is the one the full box gives, ties included.
    float reach = maxDistance;
    glm::vec3 closest;
    if (last.ref && m.boundedTrees && m.mesh->isValidPolyRef(last.ref) &&
        dtStatusSucceed(m.query->closestPointOnPoly(last.ref, &point.x, &closest.x, nullptr))) {
      const float squared = glm::dot(closest - point, closest - point);
      search.SetHint(last.ref, closest, squared);
      reach = std::min(reach, std::sqrt(squared) * 1.01f + 0.01f);
    }
    last.valid = true;
    last.point = point;
    last.maxDistance = maxDistance;
    if (reach < maxDistance) {
      // The polygons a wider box around an earlier point touched, kept in Detour's order, hold
      // all of those the smaller box would meet (and more, which cannot win): while the box
      // stays inside, the search goes over that list instead of down the box trees.
      Impl::Nearby& nearby = m.nearby;
      const glm::vec3 low = point - glm::vec3(reach + kNearbyMargin);
      const glm::vec3 high = point + glm::vec3(reach + kNearbyMargin);
      if (!nearby.valid || glm::any(glm::lessThan(low, nearby.low)) ||
          glm::any(glm::greaterThan(high, nearby.high))) {
        const glm::vec3 half(reach + kNearbyReach);
        nearby.polys.clear();
        PolyCollector collector(nearby.polys);
        nearby.valid =
            dtStatusSucceed(m.query->queryPolygons(&point.x, &half.x, &m.filter, &collector));
        nearby.low = point - half;
        nearby.high = point + half;
      }
      for (const Impl::NearbyPoly& p : nearby.polys) search.Consider(*p.tile, *p.poly, p.ref);
      last.found = search.Found();
    }
    if (!m.nearby.valid || reach >= maxDistance) {
      const glm::vec3 extents(reach);
      last.found =
          dtStatusSucceed(m.query->queryPolygons(&point.x, &extents.x, &m.filter, &search)) &&
          search.Found();
    }
    last.hit = search.Best();
    if (last.found) last.ref = search.BestRef();
  }
  if (last.found) hit = last.hit;
  return last.found;
}

bool NavMesh::IsOnMesh(const glm::vec3& point) const {
  std::lock_guard lock(impl_->mutex);
  glm::vec3 onMesh;
  return impl_->Nearest(point, impl_->halfExtents, onMesh) != 0;
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, glm::vec3& hit) const {
  std::lock_guard lock(impl_->mutex);
  const Impl& m = *impl_;
  glm::vec3 start;
  const dtPolyRef startRef = m.Nearest(from, m.halfExtents, start);
  if (!startRef) {
    hit = from;
    return true;
  }
  float t = 0.0f;
  glm::vec3 normal;
  int visited = 0;
  if (dtStatusFailed(m.query->raycast(startRef, &start.x, &to.x, &m.filter, &t, &normal.x,
                                      m.pathPolys.data(), &visited,
                                      static_cast<int>(m.pathPolys.size()))) ||
      visited == 0) {
    hit = start;
    return true;
  }
  const bool blocked = t != FLT_MAX;
  hit = blocked ? start + (to - start) * t : to;
  float height = hit.y;
  if (dtStatusSucceed(m.query->getPolyHeight(m.pathPolys[visited - 1], &hit.x, &height)))
    hit.y = height;
  return blocked;
}

glm::vec3 NavMesh::QueryHalfExtents() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->halfExtents;
}

void NavMesh::SetQueryHalfExtents(const glm::vec3& halfExtents) {
  std::lock_guard lock(impl_->mutex);
  impl_->halfExtents = glm::max(halfExtents, glm::vec3(0.0f));
}

bool NavMesh::FromCache() const {
  return impl_->fromCache;
}
int NavMesh::TileCount() const {
  return impl_->tileCount;
}
int NavMesh::PolygonCount() const {
  return impl_->polyCount;
}

}  // namespace engine
