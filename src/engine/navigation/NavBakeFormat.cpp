/*
 * Serialises a Detour navmesh to a checksummed byte block and reads it back as grid parameters and
 * tiles. Write and Read must agree field by field, padding included. Read verifies the checksum
 * first, then the header, then each tile through CheckTile, and gives up with a reason at the
 * first problem, so a caller gets either every tile or none.
 */
#include "engine/navigation/NavBakeFormat.h"

#include <DetourCommon.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/navigation/Fnv1a.h"

namespace engine::nav {
namespace {

// Values are copied in memory order, so a big-endian build would write and read different bytes.
static_assert(std::endian::native == std::endian::little, "bakes are little-endian");

constexpr char kMagic[4] = {'H', 'P', 'N', 'V'};
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kChecksumSize = sizeof(uint64_t);

class Writer {
 public:
  template <typename T>
  void Put(const T& value) {
    Bytes(&value, sizeof value);
  }
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
  }
  // Rounds the length up to a multiple of four with zero bytes: 13 becomes 16, and 12 stays 12.
  void Pad4() { out.resize((out.size() + 3) & ~size_t{3}, 0); }
  std::vector<uint8_t> out;
};

// A cursor that checks the remaining length before it moves. pos_ therefore never passes the end,
// and the subtraction in Left() cannot wrap.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    if (Left() < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + pos_, sizeof value);
    pos_ += sizeof value;
    return true;
  }
  const uint8_t* Take(size_t size) {
    if (Left() < size) return nullptr;
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += size;
    return p;
  }
  // Mirrors Pad4: at position 13 it takes 3 bytes. Both sides count from the first magic byte, so
  // their offsets agree.
  bool Skip4() { return Take(((pos_ + 3) & ~size_t{3}) - pos_) != nullptr; }
  size_t Left() const { return bytes_.size() - pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

std::optional<NavMeshData> Refuse(std::string& error, const std::string& why) {
  error = "navmesh bake refused: " + why;
  return std::nullopt;
}

}  // namespace

// The layout is magic, format version, Detour version, grid parameters, tile count, then each tile
// as size, data and padding, with the checksum last. Changing it calls for a new kFormatVersion,
// or old bakes would be misread.
std::vector<uint8_t> NavBakeFormat::Write(const dtNavMesh& mesh) {
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.Put(kFormatVersion);
  w.Put(static_cast<uint32_t>(DT_NAVMESH_VERSION));
  const dtNavMeshParams* params = mesh.getParams();
  w.Bytes(params->orig, sizeof params->orig);
  w.Put(params->tileWidth);
  w.Put(params->tileHeight);
  w.Put(static_cast<int32_t>(params->maxTiles));
  w.Put(static_cast<int32_t>(params->maxPolys));
  // The count precedes the tiles, so they are counted in a pass of their own. Both loops must skip
  // the same empty slots, or Read would run short or find trailing bytes.
  uint32_t count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header && tile->dataSize > 0) ++count;
  }
  w.Put(count);
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header || tile->dataSize <= 0) continue;
    w.Put(static_cast<uint32_t>(tile->dataSize));
    w.Bytes(tile->data, tile->dataSize);
    w.Pad4();
  }
  Fnv1a sum;
  // Covers everything written so far, magic and padding included, but not the sum itself.
  sum.Add(w.out.data(), w.out.size());
  w.Put(sum.Value());
  // A member is not moved implicitly on return; without std::move the whole buffer would be
  // copied.
  return std::move(w.out);
}

std::optional<NavMeshData> NavBakeFormat::Read(std::span<const uint8_t> bytes, std::string& error) {
  // Twelve bytes at least, which keeps the magic comparison and the subtraction of the checksum
  // size within bounds.
  if (bytes.size() < sizeof kMagic + kChecksumSize) return Refuse(error, "too short");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return Refuse(error, "not a navmesh bake");
  const auto body = bytes.first(bytes.size() - kChecksumSize);
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body.size(), kChecksumSize);
  Fnv1a sum;
  sum.Add(body.data(), body.size());
  // A matching sum shows only that the bytes are as they were summed, not that the fields make
  // sense, so the checks below are still needed.
  if (sum.Value() != stored) return Refuse(error, "checksum mismatch (damaged data)");

  Reader r(body);
  char magic[4];
  uint32_t version = 0, detourVersion = 0, count = 0;
  int32_t maxTiles = 0, maxPolys = 0;
  NavMeshData data;
  dtNavMeshParams& params = data.params;
  // The magic was compared above; this only moves the cursor past it.
  r.Get(magic);
  if (!r.Get(version) || version != kFormatVersion)
    return Refuse(error, "format version " + std::to_string(version) + " is not " +
                             std::to_string(kFormatVersion));
  if (!r.Get(detourVersion) || detourVersion != DT_NAVMESH_VERSION)
    return Refuse(error, "made for another Detour data version");
  if (!r.Get(params.orig) || !r.Get(params.tileWidth) || !r.Get(params.tileHeight) ||
      !r.Get(maxTiles) || !r.Get(maxPolys) || !r.Get(count))
    return Refuse(error, "truncated header");
  params.maxTiles = maxTiles;
  params.maxPolys = maxPolys;
  const bool finite = std::isfinite(params.orig[0]) && std::isfinite(params.orig[1]) &&
                      std::isfinite(params.orig[2]) && std::isfinite(params.tileWidth) &&
                      std::isfinite(params.tileHeight);
  // The finite test has to stand beside the sign tests, because an infinite tile size would pass
  // them.
  if (!finite || params.tileWidth <= 0.0f || params.tileHeight <= 0.0f || maxTiles < 1 ||
      maxPolys < 1 || count < 1 || count > static_cast<uint32_t>(maxTiles))
    return Refuse(error, "inconsistent header");
  // A polygon reference packs tile index, polygon index and salt into 32 bits, and Detour wants at
  // least 10 for the salt, leaving 22. For example, 100 tiles round up to 128 (7 bits) and 4096
  // polygons take 12, so 19 fits.
  const unsigned int bits = dtIlog2(dtNextPow2(static_cast<unsigned int>(maxTiles))) +
                            dtIlog2(dtNextPow2(static_cast<unsigned int>(maxPolys)));
  if (bits > 22) return Refuse(error, "grid too large for 32-bit polygon references");

  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    // The size must fit both the remaining bytes and the int passed on below; once it does, Take
    // cannot return null.
    if (!r.Get(size) || size == 0 || size > r.Left() || size > INT32_MAX)
      return Refuse(error, "truncated tile " + std::to_string(i));
    const uint8_t* bytesOfTile = r.Take(size);
    r.Skip4();
    NavTileData tile = NavTileData::Copy(bytesOfTile, static_cast<int>(size));
    if (!tile.Data()) return Refuse(error, "out of memory");
    std::string why;
    if (!CheckTile(tile.Data(), tile.Size(), why))
      return Refuse(error, "tile " + std::to_string(i) + ": " + why);
    // The bits for the polygon index come from maxPolys, so a larger tile would have polygons that
    // no reference can express.
    if (reinterpret_cast<const dtMeshHeader*>(tile.Data())->polyCount > maxPolys)
      return Refuse(error, "tile " + std::to_string(i) + " has more polygons than the grid allows");
    data.tiles.push_back(std::move(tile));
  }
  if (r.Left() != 0) return Refuse(error, "trailing bytes");
  return data;
}

// Checks a tile in stages, each making the next one's reads possible: the size admits the header,
// the header's counts give the array layout, and the layout must fill the block exactly before any
// array element is read. On failure, why holds the reason.
bool NavBakeFormat::CheckTile(const unsigned char* data, int size, std::string& why) {
  const auto fail = [&why](const char* what) {
    why = what;
    return false;
  };
  if (size < static_cast<int>(sizeof(dtMeshHeader))) return fail("shorter than its header");
  const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
  if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION)
    return fail("not Detour tile data of this version");
  const int counts[] = {h->polyCount,       h->vertCount,       h->maxLinkCount,
                        h->detailMeshCount, h->detailVertCount, h->detailTriCount,
                        h->bvNodeCount,     h->offMeshConCount, h->offMeshBase};
  // The cap also protects the size sums below, since dtAlign4 works in int: even at 64 bytes an
  // element, 2^24 elements come to 2^30 bytes.
  for (const int c : counts)
    if (c < 0 || c > (1 << 24)) return fail("count out of range");
  if (h->polyCount < 1 || h->vertCount < 3 || h->vertCount >= 0xffff)
    return fail("polygon or vertex count out of range");
  if (h->maxLinkCount < 1) return fail("no link space");
  // Ground polygons come first and off-mesh connections fill the rest: with 10 polygons and a base
  // of 8, there must be exactly 2 connections.
  if (h->offMeshBase > h->polyCount || h->offMeshBase + h->offMeshConCount != h->polyCount)
    return fail("off-mesh connections do not match the polygons");
  // Detour reads a height-detail entry for every ground polygon.
  if (h->detailMeshCount != h->offMeshBase) return fail("detail mesh count does not match");

  // The same layout dtNavMesh::addTile uses to find the parts of the block.
  const long long parts[] = {dtAlign4(sizeof(dtMeshHeader)),
                             dtAlign4(sizeof(float) * 3 * h->vertCount),
                             dtAlign4(sizeof(dtPoly) * h->polyCount),
                             dtAlign4(sizeof(dtLink) * h->maxLinkCount),
                             dtAlign4(sizeof(dtPolyDetail) * h->detailMeshCount),
                             dtAlign4(sizeof(float) * 3 * h->detailVertCount),
                             dtAlign4(sizeof(unsigned char) * 4 * h->detailTriCount),
                             dtAlign4(sizeof(dtBVNode) * h->bvNodeCount),
                             dtAlign4(sizeof(dtOffMeshConnection) * h->offMeshConCount)};
  long long offsets[std::size(parts)];
  long long total = 0;
  for (size_t i = 0; i < std::size(parts); ++i) {
    offsets[i] = total;
    total += parts[i];
  }
  // Equality means every array lies inside the block, so the pointers below can be indexed up to
  // their counts.
  if (total != size) return fail("size does not match its counts");

  const auto* polys = reinterpret_cast<const dtPoly*>(data + offsets[2]);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(data + offsets[4]);
  const auto* detailTris = data + offsets[6];
  const auto* nodes = reinterpret_cast<const dtBVNode*>(data + offsets[7]);
  const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(data + offsets[8]);
  for (int i = 0; i < h->polyCount; ++i) {
    const dtPoly& p = polys[i];
    const bool offMesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    // The type must agree with the position: ground below offMeshBase, off-mesh from there on.
    if (offMesh != (i >= h->offMeshBase)) return fail("polygon type out of place");
    if (p.vertCount < (offMesh ? 2 : 3) || p.vertCount > DT_VERTS_PER_POLYGON)
      return fail("polygon vertex count out of range");
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h->vertCount) return fail("polygon vertex index out of range");
      const unsigned short nei = p.neis[j];
      // An internal neighbour is stored as its index plus one, with 0 for none, so a value equal
      // to polyCount is still valid. Values with DT_EXT_LINK set mark a tile border and are no
      // index.
      if (!(nei & DT_EXT_LINK) && nei > h->polyCount) return fail("polygon neighbour out of range");
    }
    if (offMesh) continue;
    const dtPolyDetail& d = details[i];
    // Widened before adding, because a large 32-bit base plus the count could wrap round and pass.
    if (static_cast<long long>(d.vertBase) + d.vertCount > h->detailVertCount ||
        static_cast<long long>(d.triBase) + d.triCount > h->detailTriCount)
      return fail("detail mesh out of range");
    // Triangle corners number the polygon's own vertices first and its detail vertices after them:
    // 5 and 2 allow 0 to 6. The fourth byte of each triangle holds flags, so it is not checked as
    // an index.
    for (int t = 0; t < d.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (detailTris[(d.triBase + t) * 4 + k] >= p.vertCount + d.vertCount)
          return fail("detail triangle index out of range");
  }
  for (int i = 0; i < h->bvNodeCount; ++i) {
    // A leaf holds a polygon index; a negative value says how many nodes to skip when the box is
    // missed. At node 3 of 10 a skip of 7 lands just on the end, and anything larger would leave
    // the array.
    const int index = nodes[i].i;
    if (index >= 0 ? index >= h->polyCount : -index > h->bvNodeCount - i)
      return fail("bounding volume tree out of range");
  }
  // Detour uses this index to reach the connection's polygon when it links the tile.
  for (int i = 0; i < h->offMeshConCount; ++i)
    if (cons[i].poly >= h->polyCount) return fail("off-mesh connection out of range");
  return true;
}

}  // namespace engine::nav
