#pragma once

#include <DetourNavMesh.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/NavTileData.h"

namespace engine::nav {

/// The baked file layout: a header with the mesh grid, the Detour tile blocks, and a checksum
/// over all of it. Reading checks every count and index a tile block holds against its size, so
/// damaged bytes are refused instead of reaching Detour.
class NavBakeFormat {
 public:
  static std::vector<uint8_t> Write(const dtNavMesh& mesh);
  static std::optional<NavMeshData> Read(std::span<const uint8_t> bytes, std::string& error);
  /// True when `data` is a complete, self-consistent Detour tile; `why` says what is wrong.
  static bool CheckTile(const unsigned char* data, int size, std::string& why);
};

}  // namespace engine::nav
