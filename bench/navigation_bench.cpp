// Walkable mesh of a 500 m grid town: build time (tiles on the job workers or one tile, both
// partitions), loading its bake, and the cost of single path and nearest-point queries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <vector>

#include "platform/engine/NavMesh.h"

namespace {

using engine::NavMesh;
using engine::NavMeshSettings;

constexpr float kTownSize = 500.0f;
constexpr float kBlock = 50.0f;  // road centre lines every 50 m, both ways
constexpr float kRoadWidth = 10.0f;
constexpr float kSegment = 10.0f;  // roads are strips of 10 m quads, as level data makes them

// Plain triangle soup: quads share no vertices, even where roads touch or cross.
struct Town {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;

  // Expects x0 < x1 and z0 < z1, which winds both triangles so that their normals point up (+y).
  // The base index has to be read before the four vertices go in.
  void Quad(float x0, float z0, float x1, float z1) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

// Built on the first call and then shared by reference, so callers that fetch it before their
// timed loop leave its construction out of the figures.
const Town& GridTown() {
  static const Town town = [] {
    Town t;
    const float half = kRoadWidth / 2;
    // Centre lines run from 0 to 500 inclusive, 11 each way. Each is cut into 51 strips from -5 to
    // 505, so the town has 11 * 51 * 2 = 1122 quads, or 2244 triangles. Both directions cover the
    // crossings, which leaves coplanar overlaps there.
    for (float c = 0; c <= kTownSize; c += kBlock) {
      for (float s = -half; s < kTownSize + half; s += kSegment) {
        const float e = std::min(s + kSegment, kTownSize + half);
        t.Quad(s, c - half, e, c + half);  // along x
        t.Quad(c - half, s, c + half, e);  // along z
      }
    }
    return t;
  }();
  return town;
}

// tile 0 = the automatic choice (256-cell tiles for this town), 4096 = one tile.
std::shared_ptr<NavMesh> TownMesh(int tileSize) {
  // One mesh per tile size is kept for the whole process, so benchmarks that ask for the same size
  // share a single build. A null entry, whether new or left by a failed build, leads to a build on
  // this call.
  static std::map<int, std::shared_ptr<NavMesh>> meshes;
  auto& mesh = meshes[tileSize];
  if (!mesh) {
    NavMeshSettings settings;
    settings.tileSize = tileSize;
    mesh = NavMesh::Build(GridTown().vertices, GridTown().indices, settings);
  }
  return mesh;
}

// A random point on a road, off its centre line but inside the walkable width.
glm::vec3 PointOnRoad(std::mt19937& rng) {
  std::uniform_int_distribution<int> road(0, static_cast<int>(kTownSize / kBlock));
  std::uniform_real_distribution<float> along(2.0f, kTownSize - 2.0f), across(-3.0f, 3.0f);
  const float c = road(rng) * kBlock + across(rng), a = along(rng);
  // An even draw decides whether the road runs along x or along z. The point hovers 0.5 m over the
  // surface, which lies at y = 0.
  return std::bernoulli_distribution(0.5)(rng) ? glm::vec3(a, 0.5f, c) : glm::vec3(c, 0.5f, a);
}

// Sorts the caller's samples in place, so their original order is lost. With 1000 samples it reads
// indices 500 and 990; size * 99 / 100 stays below size for any non-empty list.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
}

void BM_BuildTown(benchmark::State& state) {
  NavMeshSettings settings;
  settings.partition =
      state.range(0) ? engine::NavPartition::Monotone : engine::NavPartition::Watershed;
  settings.tileSize = static_cast<int>(state.range(1));
  const Town& town = GridTown();
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Build(town.vertices, town.indices, settings);
    if (!mesh) {
      // The framework requires leaving the loop after an error is reported, and returning also
      // avoids using the null mesh.
      state.SkipWithError("build failed");
      return;
    }
    polygons = mesh->PolygonCount();
  }
  state.counters["triangles"] = static_cast<double>(town.indices.size() / 3);
  state.counters["polygons"] = polygons;
}
// The first argument picks the partition and the second the tile size, so the four rows cover each
// pairing. Every row runs exactly three builds.
BENCHMARK(BM_BuildTown)
    ->ArgNames({"monotone", "tile"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 4096})
    ->Args({1, 4096})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LoadBakedTown(benchmark::State& state) {
  // Serialized once before the loop, so only loading is timed.
  const std::vector<uint8_t> bytes = TownMesh(static_cast<int>(state.range(0)))->Serialize();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::LoadBaked(bytes));
  state.counters["bake_kB"] = bytes.size() / 1024.0;
}
BENCHMARK(BM_LoadBakedTown)->ArgName("tile")->Arg(0)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_GeometryKeyTown(benchmark::State& state) {
  const Town& town = GridTown();
  for (auto _ : state)
    benchmark::DoNotOptimize(NavMesh::GeometryKey(town.vertices, town.indices, {}));
}
BENCHMARK(BM_GeometryKeyTown)->Unit(benchmark::kMicrosecond);

// One query per iteration, each between two random road points; percentiles over all of them.
void BM_FindPathTown(benchmark::State& state) {
  const NavMesh& mesh = *TownMesh(static_cast<int>(state.range(0)));
  // A fixed seed makes separate runs on the same build query the same points.
  std::mt19937 rng(7);
  // The pairs are drawn in advance to keep random number generation out of the measured time, and
  // are reused in a cycle after 1024 queries.
  std::vector<std::pair<glm::vec3, glm::vec3>> pairs(1024);
  for (auto& p : pairs) p = {PointOnRoad(rng), PointOnRoad(rng)};
  std::vector<glm::vec3> corners;
  std::vector<double> micros;
  size_t i = 0, failed = 0, corners_total = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ % pairs.size()];
    // Each query is timed on its own because the framework reports only averages, which would hide
    // the slow tail.
    const auto start = std::chrono::steady_clock::now();
    const bool found = mesh.FindPath(from, to, corners);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
    failed += !found;
    corners_total += corners.size();
  }
  ReportPercentiles(state, micros);
  state.counters["failed"] = static_cast<double>(failed);
  // Mean corners per query; micros holds one entry per iteration.
  state.counters["corners"] = static_cast<double>(corners_total) / micros.size();
}
BENCHMARK(BM_FindPathTown)->ArgName("tile")->Arg(0)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_SamplePositionTown(benchmark::State& state) {
  const NavMesh& mesh = *TownMesh(0);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> anywhere(0.0f, kTownSize);
  std::vector<glm::vec3> points(1024);
  // Points fall anywhere in the square and not just on roads: (25, 25), for example, is 20 m from
  // the nearest road edge.
  for (auto& p : points) p = glm::vec3(anywhere(rng), 1.0f, anywhere(rng));
  size_t i = 0;
  glm::vec3 hit;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.SamplePosition(points[i++ % 1024], 3.0f, hit));
}
BENCHMARK(BM_SamplePositionTown)->Unit(benchmark::kMicrosecond);

}  // namespace
