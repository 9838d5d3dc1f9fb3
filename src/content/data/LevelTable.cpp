/*
 * Builds the level list from JSON, placing its poses on the terrain of a world layout that must
 * already be loaded. Both entry points parse their input and pass it to Load, which reads the
 * levels in order through ReadLevel and its helpers. The first bad field throws a DataError, which
 * is caught here and returned as the error text of a LevelLoad.
 */
#include "content/data/LevelTable.h"

#include <cmath>

#include "content/data/DataReader.h"
#include "content/data/WorldLayout.h"

namespace content {

engine::Quat Pose::rotation() const {
  return engine::EulerDegrees(0, yaw, 0);
}
engine::Vec3 Pose::forward() const {
  return rotation() * engine::kForward;
}

namespace {

constexpr size_t kMaxCoins = 64;
// Compared with std::string::size(), so it counts UTF-8 bytes; an accented letter takes more than
// one.
constexpr size_t kMaxTextLength = 400;

// "at" is required, while a missing "yaw" leaves 0. The second ground coordinate, ground.y, is the
// world's z.
Pose ReadPose(const DataReader& r, const WorldLayout& world) {
  Pose p;
  const DataReader at = r.At("at");
  const engine::Vec2 ground = at.Vec2();
  // The ground is a square about the origin, and its edge still counts as inside.
  if (std::fabs(ground.x) > world.groundHalfSize || std::fabs(ground.y) > world.groundHalfSize)
    at.Fail("lies outside the world's ground");
  p.position = {ground.x, world.SurfaceHeight(ground.x, ground.y), ground.y};
  if (auto yaw = r.Find("yaw")) p.yaw = static_cast<float>(yaw->Number(-360, 360));
  return p;
}

engine::Vec2 ReadBay(const DataReader& r) {
  const engine::Vec2 s = r.Vec2();
  // Both limits are allowed. x is the size across the bay and y the size along it.
  if (s.x < 1 || s.y < 1 || s.x > 40 || s.y > 40) r.Fail("sizes must be from 1 to 40 m");
  return s;
}

std::string ReadText(const DataReader& r) {
  std::string s = r.String();
  if (s.size() > kMaxTextLength)
    r.Fail("longer than " + std::to_string(kMaxTextLength) + " characters");
  return s;
}

LevelSpec ReadLevel(const DataReader& r, int number, const WorldLayout& world) {
  LevelSpec l;
  l.number = number;
  l.title = ReadText(r.At("title"));
  l.opening = ReadText(r.At("opening"));
  l.bonus = r.At("bonus").Int(0, 100000);
  // Must be read before the pose lambda is used, since that falls back on a copy of it.
  l.truckSpawn = ReadPose(r.At("truckSpawn"), world);
  // Level 2 starts at the loading place and level 1 has no car: the poses those levels never
  // read may be left out; they then repeat the truck spawn so that every index is filled.
  auto pose = [&](const char* name, bool required) {
    // A pose that is present is read and checked even in a level that may omit it, so a bad one
    // still fails the load.
    if (required || r.Has(name)) return ReadPose(r.At(name), world);
    return l.truckSpawn;
  };
  l.truckFirstParking = pose("truckFirstParking", number != 2);
  l.truckSecondParking = pose("truckSecondParking", number != 1);
  l.carSpawn = pose("carSpawn", number != 1);
  l.carParking = pose("carParking", number != 1);
  // Without an entry the bay keeps the default size from LevelSpec.
  if (auto b = r.Find("truckBay")) l.truckBay = ReadBay(*b);
  if (auto b = r.Find("carBay")) l.carBay = ReadBay(*b);
  if (auto gate = r.Find("trailLeave")) l.trailLeave = ReadPose(*gate, world);
  if (auto gate = r.Find("trailRejoin")) l.trailRejoin = ReadPose(*gate, world);
  if (auto coins = r.Find("coins"))
    for (const DataReader& c : coins->Elements(0, kMaxCoins)) {
      // Coins are bare [x, z] pairs, so their yaw stays 0.
      Pose p;
      const engine::Vec2 g = c.Vec2();
      if (std::fabs(g.x) > world.groundHalfSize || std::fabs(g.y) > world.groundHalfSize)
        c.Fail("lies outside the world's ground");
      p.position = {g.x, world.SurfaceHeight(g.x, g.y), g.y};
      l.coins.push_back(p);
    }
  return l;
}

LevelLoad Load(const nlohmann::json& json, const std::string& source, const WorldLayout& world) {
  LevelLoad result;
  try {
    const DataReader root(json, source);
    // Exactly kLevelCount entries are required, because a level's number is its place in the
    // array: entry 0 becomes level 1.
    const auto levels = root.At("levels").Elements(kLevelCount, kLevelCount);
    for (int i = 0; i < kLevelCount; ++i)
      result.levels.push_back(ReadLevel(levels[static_cast<size_t>(i)], i + 1, world));
  } catch (const DataError& e) {
    // Drops the levels read before the bad one, so a failed load never returns a partial table.
    result.levels.clear();
    result.error = e.what();
  }
  return result;
}

}  // namespace

LevelLoad LoadLevelTable(const std::filesystem::path& file, const WorldLayout& world) {
  try {
    return Load(ReadJsonFile(file), file.string(), world);
  } catch (const DataError& e) {
    // Reached when the file cannot be read or parsed; Load turns bad fields into a result by
    // itself.
    LevelLoad result;
    result.error = e.what();
    return result;
  }
}

LevelLoad ParseLevelTable(const std::string& text, const std::string& source,
                          const WorldLayout& world) {
  try {
    return Load(ParseJsonText(text, source), source, world);
  } catch (const DataError& e) {
    LevelLoad result;
    result.error = e.what();
    return result;
  }
}

}  // namespace content
