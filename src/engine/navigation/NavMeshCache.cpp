/*
 * Keeps built navigation meshes on disk, each under a name made from a hash of the geometry, the
 * settings and the format versions, so equal input is loaded instead of built again. BuildCached
 * computes the key, tries that file, and on a miss builds, serializes and writes. The cache is
 * optional: a failed read leads to a build, and a failed write still returns the new mesh. Changed
 * input gives a new name and leaves the older file in place.
 */
#include <DetourNavMesh.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/navigation/Fnv1a.h"
#include "engine/navigation/NavMeshImpl.h"
#include "platform/engine/NavMesh.h"

namespace engine {
namespace {

// Raise when the build pipeline changes what it makes, so old bakes are not reused.
constexpr uint32_t kBuildVersion = 1;

// Zero-padded hex gives each name the same length: key 0x2a becomes navmesh-000000000000002a.bin,
// 28 characters, which fits `name` with its terminator.
std::filesystem::path CacheFile(const std::filesystem::path& dir, uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return dir / name;
}

// An empty file counts as read and yields no bytes; LoadBaked decides whether the content is
// usable.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

/// Writes beside the target and renames, so a reader never sees half a file.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                         std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    why = "cannot create " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Thread and clock together make it unlikely that two writers of the same key share a temporary
  // file.
  const size_t salt =
      std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
      static_cast<size_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(salt);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a full disk shows in the check below instead of
    // going unnoticed in the destructor.
    out.close();
    if (!out) {
      why = "cannot write " + temp.string();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The message is built first because remove() overwrites `ec`.
    why = "cannot rename onto " + path.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

uint64_t NavMesh::GeometryKey(std::span<const glm::vec3> vertices, std::span<const int> indices,
                              const NavMeshSettings& s) {
  nav::Fnv1a hash;
  hash.AddValue(kBuildVersion);
  hash.AddValue(static_cast<uint32_t>(DT_NAVMESH_VERSION));
  // Field by field: the struct's padding bytes are not part of the key.
  for (const float value :
       {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
        s.agentMaxSlopeDegrees, s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError,
        s.detailSampleDistance, s.detailSampleMaxError})
    hash.AddValue(value);
  hash.AddValue(static_cast<int32_t>(s.vertsPerPoly));
  hash.AddValue(static_cast<int32_t>(s.partition));
  hash.AddValue(static_cast<int32_t>(s.tileSize));
  // Each count goes in before its data, so bytes moving from one array to the other still change
  // the key.
  hash.AddValue(static_cast<uint64_t>(vertices.size()));
  hash.Add(vertices.data(), vertices.size_bytes());
  hash.AddValue(static_cast<uint64_t>(indices.size()));
  hash.Add(indices.data(), indices.size_bytes());
  return hash.Value();
}

std::shared_ptr<NavMesh> NavMesh::BuildCached(std::span<const glm::vec3> vertices,
                                              std::span<const int> indices,
                                              const NavMeshSettings& settings,
                                              const std::filesystem::path& cacheDir,
                                              std::string* error) {
  if (error) error->clear();
  const std::filesystem::path file = CacheFile(cacheDir, GeometryKey(vertices, indices, settings));
  std::vector<uint8_t> bytes;
  if (ReadFile(file, bytes)) {
    // A damaged or outdated bake is only a cache miss: it is rebuilt and replaced below.
    if (std::shared_ptr<NavMesh> cached = LoadBaked(bytes)) {
      cached->impl_->fromCache = true;
      return cached;
    }
  }
  std::shared_ptr<NavMesh> built = Build(vertices, indices, settings, error);
  if (!built) return nullptr;
  std::string why;
  // The write is tried even when `error` is null. After a failed write `error` is set although a
  // mesh is returned, so callers must judge success by the pointer.
  if (!WriteFileAtomically(file, built->Serialize(), why) && error)
    *error = "navmesh cache not stored: " + why;
  return built;
}

}  // namespace engine
