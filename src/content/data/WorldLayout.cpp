/*
 * Reads the town and its off-road patch from JSON into a WorldLayout and computes the ground
 * height from it. ReadWorld goes through the root's members and gives their entries to a reader
 * for each kind, with limits on list lengths, coordinates and sizes. The first DataError stops the
 * reading and becomes the error text of the WorldLoad. Heights are not stored: they are worked out
 * from the off-road area and its hills at each call, and the level reader uses them to set its
 * poses on the ground.
 */
#include "content/data/WorldLayout.h"

#include <cmath>

#include "content/data/DataReader.h"

namespace content {

namespace {

// Applied to each axis on its own, so the allowed region is a square and not a circle.
constexpr float kMaxCoordinate = 2000;  // metres from the origin

// The most entries of each list: about ten times what the shipped town has, far below where
// building a level would take long.
constexpr size_t kMaxRoads = 200;
// Also limits the points of the off-road track.
constexpr size_t kMaxRoadPoints = 400;
// Applied to junctions, areas and clearings separately. The first two share one list, which can
// therefore reach 2000 entries.
constexpr size_t kMaxAreas = 1000;
constexpr size_t kMaxBays = 2000;
constexpr size_t kMaxBuildings = 1000;
constexpr size_t kMaxObstacles = 2000;
constexpr size_t kMaxTrees = 1000;
constexpr size_t kMaxLamps = 1000;
constexpr size_t kMaxHills = 200;
constexpr size_t kMaxRocks = 500;

engine::Vec2 Point(const DataReader& r) {
  const engine::Vec2 p = r.Vec2();
  if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate)
    r.Fail("lies more than " + std::to_string(static_cast<int>(kMaxCoordinate)) +
           " m from the origin");
  return p;
}

// A missing yaw means 0. Angles beyond a full turn either way are refused, not wrapped.
float Yaw(const DataReader& r, const char* name = "yaw") {
  auto f = r.Find(name);
  return f ? static_cast<float>(f->Number(-360, 360)) : 0.0f;
}

// The name may be left out, but one that is given must not be empty, as String() refuses that by
// default.
std::string OptionalName(const DataReader& r) {
  auto f = r.Find("name");
  return f ? f->String() : std::string();
}

engine::Vec2 Size2(const DataReader& r, float min, float max) {
  const engine::Vec2 s = r.Vec2();
  if (s.x < min || s.y < min || s.x > max || s.y > max)
    r.Fail("sizes must be from " + std::to_string(min) + " to " + std::to_string(max) + " m");
  return s;
}

// defaultKind is what the entry becomes when it names no kind: "junction", "lot" or "yard",
// depending on the list it stands in. A kind in the data takes precedence, even within the
// junctions.
AreaSpec ReadArea(const DataReader& r, const char* defaultKind) {
  AreaSpec a;
  a.name = OptionalName(r);
  if (auto k = r.Find("kind")) {
    a.kind = k->String();
    // A new kind has to be added both to this test and to the message below.
    if (a.kind != "lot" && a.kind != "yard" && a.kind != "driveway" && a.kind != "junction")
      k->Fail("expected \"lot\", \"yard\", \"driveway\" or \"junction\", found \"" + a.kind + "\"");
  } else {
    a.kind = defaultKind;
  }
  a.center = Point(r.At("center"));
  a.size = Size2(r.At("size"), 1, 1000);
  a.yaw = Yaw(r);
  return a;
}

RoadSpec ReadRoad(const DataReader& r) {
  RoadSpec road;
  road.name = OptionalName(r);
  for (const DataReader& p : r.At("points").Elements(2, kMaxRoadPoints))
    road.points.push_back(Point(p));
  // Keeps each segment at least 0.5 m long: (10, 5) followed by (10, 5.3) is only 0.3 m and fails.
  // The elements are fetched again just to have a reader whose path names the offending point.
  for (size_t i = 1; i < road.points.size(); ++i)
    if (glm::distance(road.points[i - 1], road.points[i]) < 0.5f)
      r.At("points").Elements()[i].Fail("repeats the point before it");
  if (auto w = r.Find("width")) road.width = static_cast<float>(w->Number(3, 40));
  if (auto l = r.Find("lanes")) road.lanes = l->Int(1, 6);
  return road;
}

BuildingSpec ReadBuilding(const DataReader& r) {
  BuildingSpec b;
  b.center = Point(r.At("center"));
  // Three sizes with the height in the middle, unlike the centre, which is a ground point [x, z].
  b.size = r.At("size").Vec3();
  if (b.size.x < 1 || b.size.y < 1 || b.size.z < 1 || b.size.x > 200 || b.size.y > 200 ||
      b.size.z > 200)
    r.At("size").Fail("sizes must be from 1 to 200 m");
  b.yaw = Yaw(r);
  if (auto s = r.Find("style")) b.style = s->Int(0, 99);
  return b;
}

ObstacleSpec ReadObstacle(const DataReader& r) {
  ObstacleSpec o;
  // The reader is kept so that an unknown kind is reported at the "kind" field and not at the
  // whole obstacle.
  const DataReader kind = r.At("kind");
  o.kind = kind.String();
  if (o.kind != "car" && o.kind != "container" && o.kind != "barrier" && o.kind != "crate")
    kind.Fail("expected \"car\", \"container\", \"barrier\" or \"crate\", found \"" + o.kind +
              "\"");
  o.center = Point(r.At("center"));
  o.yaw = Yaw(r);
  if (auto v = r.Find("variant")) o.variant = v->Int(0, 99);
  return o;
}

// The area and a track of at least two points are required; clearings, hills, trees and rocks may
// be left out and then stay empty.
OffRoadSpec ReadOffRoad(const DataReader& r) {
  OffRoadSpec o;
  o.area = ReadArea(r.At("area"), "yard");
  for (const DataReader& p : r.At("track").Elements(2, kMaxRoadPoints)) o.track.push_back(Point(p));
  if (auto w = r.Find("trackWidth")) o.trackWidth = static_cast<float>(w->Number(4, 30));
  if (auto c = r.Find("clearings"))
    for (const DataReader& a : c->Elements(0, kMaxAreas))
      o.clearings.push_back(ReadArea(a, "yard"));
  if (auto hills = r.Find("hills"))
    for (const DataReader& h : hills->Elements(0, kMaxHills)) {
      HillSpec hill;
      hill.center = Point(h.At("center"));
      hill.radius = static_cast<float>(h.At("radius").Number(2, 200));
      // A negative height makes a hollow, since OffRoadHeight simply adds it up.
      hill.height = static_cast<float>(h.At("height").Number(-10, 10));
      o.hills.push_back(hill);
    }
  if (auto trees = r.Find("trees"))
    for (const DataReader& t : trees->Elements(0, kMaxTrees)) o.trees.push_back(Point(t));
  if (auto rocks = r.Find("rocks"))
    for (const DataReader& k : rocks->Elements(0, kMaxRocks)) {
      RockSpec rock;
      rock.center = Point(k.At("center"));
      rock.size = static_cast<float>(k.At("size").Number(0.2, 20));
      o.rocks.push_back(rock);
    }
  return o;
}

// Only "roads", with at least one entry, and "offRoad" are required. Other members that are absent
// leave their lists empty or their defaults in place.
WorldLayout ReadWorld(const DataReader& root) {
  WorldLayout w;
  if (auto g = root.Find("groundHalfSize"))
    w.groundHalfSize = static_cast<float>(g->Number(50, 2000));
  for (const DataReader& r : root.At("roads").Elements(1, kMaxRoads))
    w.roads.push_back(ReadRoad(r));
  // Junctions go into the same list as the areas and come before them; the kind is what tells them
  // apart.
  if (auto j = root.Find("junctions"))
    for (const DataReader& r : j->Elements(0, kMaxAreas))
      w.areas.push_back(ReadArea(r, "junction"));
  if (auto a = root.Find("areas"))
    for (const DataReader& r : a->Elements(0, kMaxAreas)) w.areas.push_back(ReadArea(r, "lot"));
  if (auto b = root.Find("bays"))
    for (const DataReader& r : b->Elements(0, kMaxBays)) {
      BaySpec bay;
      bay.center = Point(r.At("center"));
      bay.size = Size2(r.At("size"), 1, 30);
      bay.yaw = Yaw(r);
      w.bays.push_back(bay);
    }
  if (auto b = root.Find("buildings"))
    for (const DataReader& r : b->Elements(0, kMaxBuildings))
      w.buildings.push_back(ReadBuilding(r));
  if (auto o = root.Find("obstacles"))
    for (const DataReader& r : o->Elements(0, kMaxObstacles))
      w.obstacles.push_back(ReadObstacle(r));
  if (auto t = root.Find("trees"))
    for (const DataReader& r : t->Elements(0, kMaxTrees)) w.trees.push_back(Point(r));
  if (auto l = root.Find("lamps"))
    for (const DataReader& r : l->Elements(0, kMaxLamps))
      w.lamps.push_back({Point(r.At("center")), Yaw(r)});
  if (auto water = root.Find("water")) w.water = ReadArea(*water, "yard");
  w.offRoad = ReadOffRoad(root.At("offRoad"));
  return w;
}

WorldLoad Load(const nlohmann::json& json, const std::string& source) {
  WorldLoad result;
  try {
    // The layout is assigned only once ReadWorld has finished, so after an error it is still the
    // default one and needs no clearing.
    result.layout = ReadWorld(DataReader(json, source));
  } catch (const DataError& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace

// Sums the hills at a point and flattens the sum towards the patch's border. Hills that overlap
// add up, and one that reaches past the border is cut down to 0 there.
float WorldLayout::OffRoadHeight(float x, float z) const {
  const AreaSpec& a = offRoad.area;
  const engine::Vec2 half = a.size * 0.5f;
  // Distances from the patch's centre along the world's x and z axes; center.y holds a z.
  const float dx = std::fabs(x - a.center.x), dz = std::fabs(z - a.center.y);
  if (dx >= half.x || dz >= half.y) return 0;
  float h = 0;
  for (const HillSpec& hill : offRoad.hills) {
    const float d = glm::distance(engine::Vec2(x, z), hill.center);
    // A cosine bell: full height at the centre, half of it midway and 0 at the radius, level at
    // both ends. A hill of height 4 and radius 20 adds 4 at d = 0 and 2 at d = 10, where the
    // cosine is 0.
    if (d < hill.radius) h += hill.height * 0.5f * (1 + std::cos(3.14159265f * d / hill.radius));
  }
  // Fade out over the last 12 m to the patch's border, where it meets the town's ground.
  const float edge = std::min(half.x - dx, half.y - dz);
  // The nearer border decides. The early return above has left only points inside, so edge is
  // greater than 0 here.
  const float fade = std::clamp(edge / 12.0f, 0.0f, 1.0f);
  // Smoothstep instead of a straight ramp, so the slope has no kink where the fade starts or ends.
  // At 6 m from the border fade is 0.5 and the factor 0.5; at 3 m it is 0.25 and the factor about
  // 0.16.
  return h * fade * fade * (3 - 2 * fade);
}

// Everything outside the off-road patch lies at height 0, which OffRoadHeight returns there.
float WorldLayout::SurfaceHeight(float x, float z) const {
  return OffRoadHeight(x, z);
}

WorldLoad LoadWorldLayout(const std::filesystem::path& file) {
  try {
    return Load(ReadJsonFile(file), file.string());
  } catch (const DataError& e) {
    // Covers a file that cannot be read or parsed; errors in its fields come back from Load as a
    // result.
    WorldLoad result;
    result.error = e.what();
    return result;
  }
}

WorldLoad ParseWorldLayout(const std::string& text, const std::string& source) {
  try {
    return Load(ParseJsonText(text, source), source);
  } catch (const DataError& e) {
    WorldLoad result;
    result.error = e.what();
    return result;
  }
}

}  // namespace content
