/*
 * Moves, copies and frees a tile's data block so that it has one owner at a time.
 */
#include "engine/navigation/NavTileData.h"

#include <DetourAlloc.h>

#include <cstring>

namespace engine::nav {

NavTileData& NavTileData::operator=(NavTileData&& other) noexcept {
  if (this != &other) {
    // Without the self check above, this would free the very block being moved.
    dtFree(data_);
    data_ = other.data_;
    size_ = other.size_;
    other.data_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

NavTileData::~NavTileData() {
  dtFree(data_);
}

NavTileData NavTileData::Copy(const unsigned char* bytes, int size) {
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (!data) return {};
  std::memcpy(data, bytes, size);
  return {data, size};
}

// Clearing the members keeps the destructor from freeing a block the caller now owns.
unsigned char* NavTileData::Release() {
  unsigned char* data = data_;
  data_ = nullptr;
  size_ = 0;
  return data;
}

}  // namespace engine::nav
