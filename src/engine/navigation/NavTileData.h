#pragma once

#include <DetourNavMesh.h>

#include <vector>

namespace engine::nav {

/// One Detour tile's data block, allocated with dtAlloc as dtNavMesh::addTile expects.
/// Owns the block until Release() hands it to the mesh.
class NavTileData {
 public:
  NavTileData() = default;
  NavTileData(unsigned char* data, int size) : data_(data), size_(size) {}
  NavTileData(NavTileData&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
  }
  NavTileData& operator=(NavTileData&& other) noexcept;
  NavTileData(const NavTileData&) = delete;
  NavTileData& operator=(const NavTileData&) = delete;
  ~NavTileData();

  /// A dtAlloc'd copy of `size` bytes; empty on allocation failure.
  static NavTileData Copy(const unsigned char* bytes, int size);

  unsigned char* Data() const { return data_; }
  int Size() const { return size_; }
  unsigned char* Release();

 private:
  unsigned char* data_ = nullptr;
  int size_ = 0;
};

/// Everything a dtNavMesh is made from: the grid parameters and the tiles.
struct NavMeshData {
  dtNavMeshParams params{};
  std::vector<NavTileData> tiles;
};

}  // namespace engine::nav
