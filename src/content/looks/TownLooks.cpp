/*
 * Builds the town and the off-road set from a WorldLayout as merged low-poly meshes with their
 * colours in the vertices. The tiled functions walk the layout's lists and let Tiles pick a
 * MeshBuilder by each entry's position, then append simple solids to it. One builder takes many
 * entries in turn and keeps the last placement, so each entry has to set or reset the placement
 * before it adds anything. Ground, water and the off-road set are single meshes. The coin, the
 * arrow and the materials are made on the first call and shared afterwards.
 */
#include "content/looks/TownLooks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "content/looks/VehicleLooks.h"
#include "content/world/WorldGeometry.h"
#include "platform/engine/MeshBuilder.h"
#include "platform/engine/ui/Pictures.h"

namespace looks {

namespace {
// A tree's cones, in parts of its height.
constexpr float kLowerConeBase = 0.28f;
// Used both by AddTree and by TreeCanopy, so that the reported canopy stays the drawn one.
constexpr float kCanopyRadius = 0.32f;
constexpr float kUpperConeHeight = 0.45f;
}  // namespace

// Heights repeat every four trees, from 5.5 to 8.5 m: index 6 gives 6 % 4 = 2, so 7.5 m. The index
// must not be negative, as the remainder would then shrink the tree.
float TreeHeight(int index) {
  return 5.5f + static_cast<float>(index % 4);
}

float OffRoadTreeHeight(int index) {
  return 6.0f + static_cast<float>(index % 5);
}

// Repeats the proportions of AddTree's two cones: the lower one starts at 0.28 of the height and
// the upper one at 0.55, ending at the very top. A 10 m tree gives bottom 2.8, top 10 and radius
// 3.2. Change both functions together.
Canopy TreeCanopy(float height) {
  return {height * kLowerConeBase, height * (0.55f + kUpperConeHeight), height * kCanopyRadius};
}

using content::AreaSpec;
using content::Rotate;
using content::WorldLayout;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Heights of the flat layers above the physical ground (y = 0), lowest first, so that each
// lies visibly over the one below.
constexpr float kGroundY = -0.06f;
constexpr float kPavedY = -0.04f;
constexpr float kRoadY = -0.03f;
constexpr float kBayPaintY = -0.025f;
// Highest of the layers, so a junction covers the road strips and paint that run into it.
constexpr float kJunctionY = 0.0f;

const Vec4 kAsphalt{0.23f, 0.24f, 0.26f, 1};
const Vec4 kLotAsphalt{0.28f, 0.29f, 0.31f, 1};
const Vec4 kConcrete{0.62f, 0.61f, 0.58f, 1};
const Vec4 kPaint{0.95f, 0.95f, 0.9f, 1};
const Vec4 kDirt{0.55f, 0.43f, 0.3f, 1};

engine::Quat Yaw(float degrees) {
  return engine::EulerDegrees(0, degrees, 0);
}

// One mesh builder per tile of the ground, each part going to the tile of its place.
class Tiles {
 public:
  // Gives the builder of the tile holding p, creating it on first use. The reference stays valid
  // while other tiles are added, because a map does not move its elements.
  MeshBuilder& At(Vec2 p) {
    // Rounding down, not towards zero, keeps tiles equal in size across the origin: x = -10
    // belongs to tile -1, while a plain cast would put it in tile 0 together with x = 10.
    const std::pair<int, int> key{static_cast<int>(std::floor(p.x / kTileSize)),
                                  static_cast<int>(std::floor(p.y / kTileSize))};
    return builders_[key];
  }
  // Makes one mesh per tile that received triangles, in key order, named by tile, such as
  // Roads-1_0. A part is never cut at a tile border, so a mesh can reach beyond its tile.
  std::vector<engine::MeshPtr> Build(const std::string& name) const {
    std::vector<engine::MeshPtr> meshes;
    for (const auto& [key, builder] : builders_)
      if (builder.triangleCount() > 0)
        meshes.push_back(
            builder.Build(name + std::to_string(key.first) + "_" + std::to_string(key.second)));
    return meshes;
  }

 private:
  std::map<std::pair<int, int>, MeshBuilder> builders_;
};

struct BuildingPaint {
  Vec4 wall, roof, window;
  int floorHeightDm;  // decimetres per floor
  bool gable;
};
// The row number is the building's style, so rows must keep their order; AddBuilding also relies
// on row 9 being the plain wall.
const BuildingPaint kBuildingPaints[] = {
    {{0.9f, 0.85f, 0.72f, 1}, {0.62f, 0.28f, 0.22f, 1}, {0.22f, 0.32f, 0.42f, 1}, 30, true},
    {{0.72f, 0.82f, 0.9f, 1}, {0.35f, 0.38f, 0.42f, 1}, {0.18f, 0.25f, 0.35f, 1}, 32, false},
    {{0.95f, 0.7f, 0.55f, 1}, {0.45f, 0.3f, 0.25f, 1}, {0.2f, 0.28f, 0.38f, 1}, 30, false},
    {{0.85f, 0.88f, 0.75f, 1}, {0.3f, 0.45f, 0.35f, 1}, {0.2f, 0.3f, 0.4f, 1}, 30, true},
    {{0.8f, 0.78f, 0.82f, 1}, {0.4f, 0.36f, 0.45f, 1}, {0.16f, 0.22f, 0.32f, 1}, 34, false},
    {{0.7f, 0.66f, 0.6f, 1}, {0.5f, 0.5f, 0.52f, 1}, {0.2f, 0.26f, 0.3f, 1}, 40, false},  // shed
    {{0.66f, 0.7f, 0.74f, 1}, {0.3f, 0.32f, 0.36f, 1}, {0.25f, 0.35f, 0.45f, 1}, 50, false},
    {{0.92f, 0.9f, 0.84f, 1}, {0.55f, 0.2f, 0.18f, 1}, {0.25f, 0.35f, 0.5f, 1}, 60, true},  // hall
    {{0.95f, 0.96f, 0.98f, 1},
     {0.2f, 0.45f, 0.8f, 1},
     {0.3f, 0.5f, 0.7f, 1},
     45,
     false},  // showroom
    {{0.6f, 0.6f, 0.58f, 1}, {0.6f, 0.6f, 0.58f, 1}, {0.6f, 0.6f, 0.58f, 1}, 100, false},  // wall
};

// Adds one building standing on y = 0. The body and details are placed in the building's own
// frame, with size.x across and size.z along; only the gable roof needs placements of its own,
// which is why it comes last.
void AddBuilding(MeshBuilder& b, const content::BuildingSpec& building) {
  const int styles = static_cast<int>(sizeof kBuildingPaints / sizeof kBuildingPaints[0]);
  const BuildingPaint& p = kBuildingPaints[building.style % styles];
  const Vec3 s = building.size;
  b.SetPlacement(Vec3(building.center.x, 0, building.center.y), Yaw(building.yaw));
  b.SetColor(p.wall).Box({0, s.y * 0.5f, 0}, s);
  if (building.style == 9) return;  // a plain wall
  const float floorHeight = static_cast<float>(p.floorHeightDm) * 0.1f;
  // Whole floors are fitted to the real height and then stretched to fill it: 10 m with 3 m floors
  // gives 3 floors of 3.33 m. A building lower than one floor still gets one, which also avoids
  // dividing by zero.
  const int floors = std::max(1, static_cast<int>(s.y / floorHeight));
  const float fh = s.y / static_cast<float>(floors);
  // A window band on every floor of each side, split into panes by the wall's piers.
  for (int f = 0; f < floors; ++f) {
    // The band is centred at 55% of the floor and is 42% high, so it covers from 34% to 76% of
    // each floor.
    const float y = fh * (static_cast<float>(f) + 0.55f), h = fh * 0.42f;
    b.SetColor(p.window);
    b.Box({0, y, s.z * 0.5f + 0.02f}, {s.x * 0.84f, h, 0.06f});
    b.Box({0, y, -s.z * 0.5f - 0.02f}, {s.x * 0.84f, h, 0.06f});
    b.Box({s.x * 0.5f + 0.02f, y, 0}, {0.06f, h, s.z * 0.84f});
    b.Box({-s.x * 0.5f - 0.02f, y, 0}, {0.06f, h, s.z * 0.84f});
  }
  b.SetColor(p.wall);
  // Five piers, at -0.28 to 0.28 of the width; the limit of 0.29 leaves room for rounding in the
  // repeated additions. They stand 7 cm out of the wall and the windows 5 cm, so the piers cut the
  // bands visibly. Only the two z sides have them.
  for (float t = -0.28f; t <= 0.29f; t += 0.14f) {
    b.Box({s.x * t, s.y * 0.5f, s.z * 0.5f + 0.04f}, {0.2f, s.y * 0.98f, 0.06f});
    b.Box({s.x * t, s.y * 0.5f, -s.z * 0.5f - 0.04f}, {0.2f, s.y * 0.98f, 0.06f});
  }
  // Two mirrored wedges meet in a ridge along the building's z axis. Each is centred a quarter of
  // the width from the middle and is 0.2 m deeper than half the width, so they overlap at the
  // ridge and overhang the walls by 0.1 m. The offset is turned by hand because each wedge has a
  // yaw different from the building's.
  if (p.gable) {
    const float rise = std::min(s.x, s.z) * 0.3f;
    b.SetPlacement(Vec3(building.center.x, 0, building.center.y) +
                       Vec3(Rotate(Vec2(-s.x * 0.25f, 0), building.yaw).x, s.y + rise * 0.5f,
                            Rotate(Vec2(-s.x * 0.25f, 0), building.yaw).y),
                   Yaw(building.yaw + 90));
    b.SetColor(p.roof).Wedge(Vec3(0), {s.z + 0.4f, rise, s.x * 0.5f + 0.2f});
    b.SetPlacement(Vec3(building.center.x, 0, building.center.y) +
                       Vec3(Rotate(Vec2(s.x * 0.25f, 0), building.yaw).x, s.y + rise * 0.5f,
                            Rotate(Vec2(s.x * 0.25f, 0), building.yaw).y),
                   Yaw(building.yaw - 90));
    b.SetColor(p.roof).Wedge(Vec3(0), {s.z + 0.4f, rise, s.x * 0.5f + 0.2f});
  } else {
    b.SetColor(p.roof).Box({0, s.y + 0.15f, 0}, {s.x + 0.3f, 0.3f, s.z + 0.3f});
    // A small box on the flat roof. Its bottom is at s.y + 0.2, sunk 0.1 m into the slab, so no
    // gap shows.
    b.SetColor(p.wall).Box({s.x * 0.2f, s.y + 0.7f, -s.z * 0.15f}, {2.0f, 1.0f, 1.6f});
  }
}

// For a height of 10 the trunk ends at 4, the lower cone spans 2.8 to 7.8 and the upper one 5.5 to
// 10; the overlaps hide the trunk's end and the lower tip.
void AddTree(MeshBuilder& b, Vec3 base, float height) {
  b.SetPlacement(base);
  b.SetColor({0.42f, 0.28f, 0.16f, 1})
      .Cylinder({0, height * 0.2f, 0}, height * 0.06f, height * 0.4f, 6);
  b.SetColor({0.2f, 0.5f, 0.22f, 1})
      .Cone({0, height * kLowerConeBase, 0}, height * kCanopyRadius, height * 0.5f, 7);
  b.SetColor({0.26f, 0.58f, 0.27f, 1})
      .Cone({0, height * 0.55f, 0}, height * 0.24f, height * kUpperConeHeight, 7);
}

// The arm and the lamp head reach out along local +z, so the yaw decides which way the light
// hangs.
void AddLamp(MeshBuilder& b, const content::PlacedSpec& lamp) {
  b.SetPlacement(Vec3(lamp.center.x, 0, lamp.center.y), Yaw(lamp.yaw));
  b.SetColor({0.3f, 0.32f, 0.35f, 1}).Cylinder({0, 2.5f, 0}, 0.09f, 5, 6);
  b.SetColor({0.3f, 0.32f, 0.35f, 1}).Box({0, 5.0f, 0.6f}, {0.12f, 0.1f, 1.3f});
  b.SetColor({1.0f, 0.95f, 0.75f, 1}).Box({0, 4.9f, 1.15f}, {0.3f, 0.12f, 0.45f});
}

// Adds an obstacle according to its kind; a kind not tested here is drawn as a crate. The
// placement set first serves every branch, including AddCarShape, which draws in the builder's
// current frame.
void AddObstacle(MeshBuilder& b, const content::ObstacleSpec& o) {
  b.SetPlacement(Vec3(o.center.x, 0, o.center.y), Yaw(o.yaw));
  const Vec3 s = content::ObstacleSize(o.kind);
  if (o.kind == "car") {
    // Multiplying by 7 separates paint from shape: variants 0, 1 and 2 ask for paints 3, 10 and
    // 17, which wrap to 3, 1 and 8. As 7 and 9 share no factor, nine variants in a row get nine
    // different paints.
    AddCarShape(b, o.variant, CarPaint(o.variant * 7 + 3), false);
    return;
  }
  if (o.kind == "container") {
    static const Vec4 kColours[] = {{0.75f, 0.2f, 0.15f, 1}, {0.15f, 0.4f, 0.7f, 1},
                                    {0.2f, 0.55f, 0.3f, 1},  {0.85f, 0.6f, 0.15f, 1},
                                    {0.5f, 0.52f, 0.55f, 1}, {0.55f, 0.3f, 0.55f, 1}};
    const Vec4 c = kColours[o.variant % 6];
    b.SetColor(c).Box({0, s.y * 0.5f, 0}, s);
    // Darker ribs one metre apart on both long sides, the first half a metre from the end. A 6 m
    // container gets six, from -2.5 to 2.5.
    for (float z = -s.z * 0.5f + 0.5f; z < s.z * 0.5f - 0.2f; z += 1.0f)
      for (float sx : {-1.0f, 1.0f})
        b.SetColor(c * 0.8f).Box({sx * (s.x * 0.5f + 0.02f), s.y * 0.5f, z},
                                 {0.05f, s.y - 0.2f, 0.2f});
    b.SetColor(c * 0.7f).Box({0, s.y * 0.5f, -s.z * 0.5f - 0.02f}, {s.x - 0.2f, s.y - 0.2f, 0.05f});
    return;
  }
  if (o.kind == "barrier") {
    // A wide foot under a narrow upper half, always 1 m high in total whatever s.y says. The red
    // bands are slightly wider than the upper half, so they show on its faces.
    b.SetColor({0.78f, 0.78f, 0.75f, 1}).Box({0, 0.25f, 0}, {s.x, 0.5f, s.z});
    b.SetColor({0.78f, 0.78f, 0.75f, 1}).Box({0, 0.75f, 0}, {s.x * 0.45f, 0.5f, s.z});
    for (float z = -s.z * 0.5f + 0.4f; z < s.z * 0.5f; z += 0.8f)
      b.SetColor({0.85f, 0.15f, 0.12f, 1}).Box({0, 0.8f, z}, {s.x * 0.47f, 0.2f, 0.35f});
    return;
  }
  b.SetColor({0.6f, 0.45f, 0.25f, 1}).Box({0, s.y * 0.5f, 0}, s);  // crate
  // This box is 2 cm proud on the x sides but smaller in the other directions, so it appears only
  // as a darker panel on those two sides.
  b.SetColor({0.45f, 0.32f, 0.18f, 1}).Box({0, s.y * 0.5f, 0}, s + Vec3(0.04f, -0.3f, -0.8f));
}

void AddArea(MeshBuilder& b, const AreaSpec& a) {
  const bool junction = a.kind == "junction";
  const Vec4 colour = a.kind == "yard" ? kConcrete : junction ? kAsphalt : kLotAsphalt;
  // Driveways lie 5 mm above other paving, so they win where they overlap a lot, yet stay 5 mm
  // below the roads.
  const float y = junction ? kJunctionY : a.kind == "driveway" ? kPavedY + 0.005f : kPavedY;
  b.SetPlacement(Vec3(a.center.x, y, a.center.y), Yaw(a.yaw));
  b.SetColor(colour).Plane(Vec3(0), a.size);
  if (a.kind == "lot" || a.kind == "yard") {
    // A kerb around the edge.
    const Vec2 h = a.size * 0.5f;
    const Vec4 kerb{0.7f, 0.7f, 0.68f, 1};
    // The kerbs follow only the two edges across local z; the x edges stay open.
    b.SetColor(kerb).Box({0, 0.03f, h.y}, {a.size.x, 0.06f, 0.25f});
    b.SetColor(kerb).Box({0, 0.03f, -h.y}, {a.size.x, 0.06f, 0.25f});
  }
}

}  // namespace

// Covers the square from -groundHalfSize to +groundHalfSize on both axes with 8 by 8 planes. A
// half size of 320 gives planes of 80 m.
engine::MeshPtr GroundMesh(const WorldLayout& world) {
  MeshBuilder b;
  const float s = world.groundHalfSize * 2;
  // A checker of slightly different greens breaks up the flat ground.
  const int tiles = 8;
  const float t = s / tiles;
  for (int i = 0; i < tiles; ++i)
    for (int j = 0; j < tiles; ++j) {
      const float shade = ((i + j) % 2) ? 0.03f : 0.0f;
      b.SetColor({0.38f + shade, 0.6f + shade, 0.28f, 1})
          .Plane({-world.groundHalfSize + t * (i + 0.5f), kGroundY,
                  -world.groundHalfSize + t * (j + 0.5f)},
                 {t, t});
    }
  return b.Build("Ground");
}

// Areas, roads and bay lines share the same tile builders, so a tile's whole paving ends up in one
// mesh; the layers' heights, not the order of adding, decide what shows on top.
std::vector<engine::MeshPtr> RoadMeshes(const WorldLayout& world) {
  Tiles tiles;
  for (const AreaSpec& a : world.areas) AddArea(tiles.At(a.center), a);
  // Roads in pieces of whole dash periods, each in the tile of its middle.
  engine::RoadStyle style;
  style.asphalt = kAsphalt;
  const float period = style.dashLength + style.gapLength;
  // The longest whole number of dash periods that fits a tile, so that the dashes run on across
  // the joints: a period of 9 m would give 8 * 9 = 72 m. The period must not exceed kTileSize, or
  // the piece length becomes 0 and the loop below never advances.
  const float pieceLength = std::floor(kTileSize / period) * period;
  for (const content::RoadSpec& road : world.roads) {
    style.width = road.width;
    style.lanes = road.lanes;
    for (size_t i = 1; i < road.points.size(); ++i) {
      const Vec2 a = road.points[i - 1], b = road.points[i];
      const float length = glm::distance(a, b);
      // With pieces of 72 m, a 100 m segment is cut at 0, 72 and 100. The 1 cm margin prevents a
      // sliver caused by rounding, and it skips segments of zero length before anything divides by
      // length.
      for (float from = 0; from < length - 0.01f; from += pieceLength) {
        const float to = std::min(length, from + pieceLength);
        const Vec2 p0 = a + (b - a) * (from / length), p1 = a + (b - a) * (to / length);
        MeshBuilder& builder = tiles.At((p0 + p1) * 0.5f);
        // The strip's points are world positions, while the builder may still hold the placement
        // of an area in this tile.
        builder.ResetPlacement();
        builder.RoadStrip({{p0.x, kRoadY, p0.y}, {p1.x, kRoadY, p1.y}}, style);
      }
    }
  }
  // Painted bay outlines: the two long sides and the back line.
  for (const content::BaySpec& bay : world.bays) {
    // The side at local -z has no line: it is the open end of the bay.
    MeshBuilder& b = tiles.At(bay.center);
    b.SetPlacement(Vec3(bay.center.x, kBayPaintY, bay.center.y), Yaw(bay.yaw));
    const Vec2 h = bay.size * 0.5f;
    b.SetColor(kPaint);
    b.Box({-h.x, 0, 0}, {0.12f, 0.01f, bay.size.y});
    b.Box({h.x, 0, 0}, {0.12f, 0.01f, bay.size.y});
    b.Box({0, 0, h.y}, {bay.size.x, 0.01f, 0.12f});
  }
  return tiles.Build("Roads");
}

std::vector<engine::MeshPtr> BuildingMeshes(const WorldLayout& world) {
  Tiles tiles;
  for (const content::BuildingSpec& building : world.buildings)
    AddBuilding(tiles.At(building.center), building);
  return tiles.Build("Buildings");
}

std::vector<engine::MeshPtr> PropMeshes(const WorldLayout& world) {
  Tiles tiles;
  for (const content::ObstacleSpec& o : world.obstacles) AddObstacle(tiles.At(o.center), o);
  int i = 0;
  // The position in the list is the tree's index, so a caller of TreeHeight must count in the same
  // order.
  for (const Vec2& t : world.trees) AddTree(tiles.At(t), {t.x, 0, t.y}, TreeHeight(i++));
  for (const content::PlacedSpec& lamp : world.lamps) AddLamp(tiles.At(lamp.center), lamp);
  return tiles.Build("Props");
}

// The plane is white so that the water's colour comes from WaterMaterial alone.
engine::MeshPtr WaterMesh(const WorldLayout& world) {
  if (!world.water) return nullptr;
  MeshBuilder b;
  b.SetPlacement(Vec3(world.water->center.x, kPavedY, world.water->center.y),
                 Yaw(world.water->yaw));
  b.SetColor({1, 1, 1, 1}).Plane(Vec3(0), world.water->size, Vec2(8));
  return b.Build("Water");
}

namespace {

constexpr const char* kRipplesPicture = "world/ripples";

// Soft ripples: bright wavy streaks on a light ground, tinted blue by the water's colour.
void RegisterRipples() {
  if (engine::Pictures::Has(kRipplesPicture)) return;
  const int n = 64;
  engine::Picture ripples(n, n, engine::colors::kWhite);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = x / float(n), v = y / float(n);
      // Two streaks across and three bends along, both whole numbers, so the picture's opposite
      // edges join without a seam when it repeats.
      const float wave = std::sin(6.2831853f * (u * 2 + 0.35f * std::sin(6.2831853f * v * 3)));
      // Squaring the positive half makes narrow crests on an even ground of 0.78: a wave of 0.5
      // gives 0.835, a wave of 1 gives 1.0, and troughs stay at 0.78.
      const float shade = 0.78f + 0.22f * std::max(0.0f, wave) * std::max(0.0f, wave);
      ripples.SetPixel(x, y, {shade, shade, shade, 1});
    }
  engine::Pictures::Register(kRipplesPicture, std::move(ripples));
}

}  // namespace

const engine::MaterialPtr& WaterMaterial() {
  static const engine::MaterialPtr material = [] {
    RegisterRipples();
    auto m = engine::Material::Make("Water", Vec4(0.2f, 0.46f, 0.66f, 1));
    m->emission = Vec3(0.02f, 0.05f, 0.08f);
    m->SetTexture(engine::Material::kMainTex, kRipplesPicture);
    // The plane repeats its uv 8 times each way over 76 by 640 m: about 10 m ripples each way.
    m->SetTextureScale(engine::Material::kMainTex, {1, 8});
    return m;
  }();
  return material;
}

// Merges terrain, trees and rocks into one mesh. The terrain is drawn 1 cm above OffRoadHeight,
// while trees and rocks start from the bare height or lower, so none of them floats.
engine::MeshPtr OffRoadMesh(const WorldLayout& world) {
  MeshBuilder b;
  const float cell = 2;
  const content::TerrainGrid g = content::OffRoadGrid(world, cell);
  const float trackHalf = world.offRoad.trackWidth * 0.5f;
  b.TerrainPatch(
      g.origin, g.size, g.cellsX, g.cellsZ,
      [&](float x, float z) { return world.OffRoadHeight(x, z) + 0.01f; },
      [&](Vec3 p, Vec3 n) {
        const float d = content::DistanceToTrack(world, {p.x, p.z});
        const bool way = content::OnOffRoadWay(world, {p.x, p.z}, trackHalf);
        const float patch = 0.5f + 0.5f * std::sin(p.x * 0.11f) * std::cos(p.z * 0.13f);
        Vec3 grass = glm::mix(Vec3(0.4f, 0.56f, 0.26f), Vec3(0.5f, 0.6f, 0.3f), patch);
        // Slopes turn earthy: a flat normal adds nothing, n.y = 0.9 mixes in 0.4, and from 0.85
        // down the share stays at 0.6.
        grass = glm::mix(grass, Vec3(0.5f, 0.47f, 0.34f), std::clamp((1 - n.y) * 4, 0.0f, 0.6f));
        // Full dirt on the way and within half the track's width, then fading to grass over 2.5 m;
        // 1 m past the edge it is still 0.6.
        const float dirt = way ? 1.0f : std::clamp(1 - (d - trackHalf) / 2.5f, 0.0f, 1.0f);
        return Vec4(glm::mix(grass, Vec3(kDirt), dirt), 1);
      });
  // Counts trees first and then goes on through the rocks. Trees need to start from 0 to match
  // OffRoadTreeHeight, and adding a tree turns every rock.
  int i = 0;
  for (const Vec2& t : world.offRoad.trees)
    AddTree(b, {t.x, world.OffRoadHeight(t.x, t.y), t.y}, OffRoadTreeHeight(i++));
  for (const content::RockSpec& rock : world.offRoad.rocks) {
    const Vec3 size(rock.size, rock.size * 0.8f, rock.size);
    // Sinks a fifth of the rock's size into the ground, to hide its flat underside on a slope: a
    // rock of size 2 is 1.6 high and shows about 1.2.
    const float ground = world.OffRoadHeight(rock.center.x, rock.center.y) - 0.2f * rock.size;
    b.SetPlacement(Vec3(rock.center.x, ground, rock.center.y),
                   Yaw(static_cast<float>(i++ * 37 % 360)));
    b.SetColor({0.52f, 0.5f, 0.47f, 1}).BevelBox({0, size.y * 0.5f, 0}, size, rock.size * 0.25f);
  }
  return b.Build("OffRoad");
}

engine::MeshPtr CoinMesh() {
  static const engine::MeshPtr mesh = [] {
    MeshBuilder b;
    b.SetColor({0.85f, 0.58f, 0.08f, 1}).Cylinder(Vec3(0), 0.5f, 0.12f, 16, engine::Axis::Z);
    // The inner disc is thicker than the rim, so it stands out 2 cm on both faces.
    b.SetColor({1.0f, 0.84f, 0.2f, 1}).Cylinder(Vec3(0), 0.38f, 0.16f, 16, engine::Axis::Z);
    return b.Build("Coin");
  }();
  return mesh;
}

engine::MeshPtr RouteArrowMesh() {
  static const engine::MeshPtr mesh = [] {
    MeshBuilder b;
    b.SetColor({0.25f, 0.9f, 0.35f, 1}).Arrow(Vec3(0), 2.4f, 1.5f, 0.06f);
    return b.Build("RouteArrow");
  }();
  return mesh;
}

const engine::MaterialPtr& GlowMaterial() {
  static const engine::MaterialPtr material = [] {
    // Unlit and white, so the vertex colours show at the same strength in any light, with the
    // emission lifting them a little.
    auto m = engine::Material::Make("Glow", Vec4(1), engine::Shading::Unlit);
    m->emission = Vec3(0.15f);
    return m;
  }();
  return material;
}

}  // namespace looks
