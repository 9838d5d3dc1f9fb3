/*
 * Generates the town's meshes, materials and ground shape from numbers alone. The Add functions
 * append coloured parts to a builder owned by the caller, whose current colour they leave changed;
 * the Mesh functions use a builder of their own and return a new mesh on each call. Part colours
 * are stored in the vertices, so many differently painted parts can share one white material. The
 * ground functions keep no state, so equal inputs give equal results.
 */
#include "content/art/TownArt.h"

#include <algorithm>
#include <cmath>

namespace art {

using engine::Axis;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

void AddBuilding(MeshBuilder& b, Vec3 base, Vec3 size, const BuildingStyle& style) {
  // The lower limit of 1 avoids a division by zero. A style with 0 floors still gets its walls,
  // but no window rows.
  const float floorHeight = size.y / static_cast<float>(std::max(style.floors, 1));
  b.SetColor(style.wall).Box(base + Vec3(0, size.y * 0.5f, 0), size);
  // Window rows on the four sides, slightly proud of the wall.
  for (int f = 0; f < style.floors; ++f) {
    // For a building 9 high with 3 floors, each floor is 3, so the rows are centred at 1.65, 4.65
    // and 7.65 and are 1.26 high.
    float y = base.y + floorHeight * (static_cast<float>(f) + 0.55f);
    float h = floorHeight * 0.42f;
    b.SetColor(style.window);
    b.Box({base.x, y, base.z + size.z * 0.5f + 0.02f}, {size.x * 0.8f, h, 0.06f});
    b.Box({base.x, y, base.z - size.z * 0.5f - 0.02f}, {size.x * 0.8f, h, 0.06f});
    b.Box({base.x + size.x * 0.5f + 0.02f, y, base.z}, {0.06f, h, size.z * 0.8f});
    b.Box({base.x - size.x * 0.5f - 0.02f, y, base.z}, {0.06f, h, size.z * 0.8f});
  }
  // Window mullions break the rows into panes.
  b.SetColor(style.wall);
  // Gives four strips, at -0.3, -0.1, 0.1 and 0.3 of the width. The limit is 0.31 so that rounding
  // in the repeated addition cannot drop the last one. They stand 0.02 further out than the
  // windows, or the two faces would coincide and flicker.
  for (float t = -0.3f; t <= 0.31f; t += 0.2f) {
    b.Box({base.x + size.x * t, base.y + size.y * 0.5f, base.z + size.z * 0.5f + 0.04f},
          {0.18f, size.y * 0.98f, 0.06f});
    b.Box({base.x + size.x * t, base.y + size.y * 0.5f, base.z - size.z * 0.5f - 0.04f},
          {0.18f, size.y * 0.98f, 0.06f});
  }
  if (style.gable) {
    const float roofHeight = std::min(size.x, size.z) * 0.35f;
    // Two wedges back to back along x make a ridge running along z.
    b.SetColor(style.roof);
    // The quarter turn swaps the wedge's axes, so its depth runs along x and its width along z.
    // For a width of 10, each wedge is 5.2 deep and centred 2.5 from the middle: it overlaps the
    // other by 0.1 at the ridge and overhangs the wall by 0.1.
    b.SetPlacement(base + Vec3(-size.x * 0.25f, size.y + roofHeight * 0.5f, 0),
                   engine::EulerDegrees(0, 90, 0));
    b.Wedge(Vec3(0), {size.z + 0.4f, roofHeight, size.x * 0.5f + 0.2f});
    b.SetPlacement(base + Vec3(size.x * 0.25f, size.y + roofHeight * 0.5f, 0),
                   engine::EulerDegrees(0, -90, 0));
    b.Wedge(Vec3(0), {size.z + 0.4f, roofHeight, size.x * 0.5f + 0.2f});
    // The placement stays in the caller's builder, so without this reset the next parts added
    // would be turned and shifted too.
    b.ResetPlacement();
  } else {
    b.SetColor(style.roof)
        .Box(base + Vec3(0, size.y + 0.15f, 0), {size.x + 0.3f, 0.3f, size.z + 0.3f});
    b.SetColor(style.wall)
        .Box(base + Vec3(size.x * 0.2f, size.y + 0.6f, -size.z * 0.15f),
             {1.4f, 0.9f, 1.2f});  // roof housing
  }
}

// All sizes are fractions of the height, so trees of different heights keep the same proportions.
void AddTree(MeshBuilder& b, Vec3 base, float height) {
  b.SetColor({0.42f, 0.28f, 0.16f, 1})
      .Cylinder(base + Vec3(0, height * 0.2f, 0), height * 0.06f, height * 0.4f, 6);
  b.SetColor({0.2f, 0.5f, 0.22f, 1})
      .Cone(base + Vec3(0, height * 0.28f, 0), height * 0.32f, height * 0.5f, 7);
  b.SetColor({0.25f, 0.58f, 0.26f, 1})
      .Cone(base + Vec3(0, height * 0.55f, 0), height * 0.24f, height * 0.45f, 7);
}

// The sign of facingX chooses the side the arm reaches to. Use 1 or -1: the arm's length is fixed,
// so other values shift it away from the post.
void AddLamp(MeshBuilder& b, Vec3 base, float facingX) {
  b.SetColor({0.3f, 0.32f, 0.35f, 1}).Cylinder(base + Vec3(0, 2.5f, 0), 0.08f, 5, 6);
  b.SetColor({0.3f, 0.32f, 0.35f, 1})
      .Box(base + Vec3(facingX * 0.6f, 5.0f, 0), {1.3f, 0.1f, 0.12f});
  b.SetColor({1.0f, 0.95f, 0.75f, 1})
      .Box(base + Vec3(facingX * 1.15f, 4.9f, 0), {0.45f, 0.12f, 0.3f});
}

BuildingStyle HouseStyle(int index) {
  static const BuildingStyle kStyles[] = {
      {{0.9f, 0.85f, 0.72f, 1}, {0.62f, 0.28f, 0.22f, 1}, {0.22f, 0.32f, 0.42f, 1}, 2, true},
      {{0.72f, 0.82f, 0.9f, 1}, {0.35f, 0.38f, 0.42f, 1}, {0.18f, 0.25f, 0.35f, 1}, 5, false},
      {{0.95f, 0.7f, 0.55f, 1}, {0.45f, 0.3f, 0.25f, 1}, {0.2f, 0.28f, 0.38f, 1}, 3, false},
      {{0.85f, 0.88f, 0.75f, 1}, {0.3f, 0.45f, 0.35f, 1}, {0.2f, 0.3f, 0.4f, 1}, 2, true},
      {{0.8f, 0.78f, 0.82f, 1}, {0.4f, 0.36f, 0.45f, 1}, {0.16f, 0.22f, 0.32f, 1}, 7, false},
  };
  constexpr int n = static_cast<int>(sizeof(kStyles) / sizeof(kStyles[0]));
  // The second remainder handles negative indices: with 5 styles, -1 gives -1, then 4, and so
  // picks the last style.
  return kStyles[((index % n) + n) % n];
}

engine::MeshPtr MarkerFrameMesh(Vec2 size) {
  MeshBuilder b;
  const Vec4 paint{1.0f, 0.85f, 0.15f, 1};
  const float w = 0.25f, y = 0.03f;
  b.SetColor(paint);
  // The front and back bars are longer by one bar width, which fills the corners where they meet
  // the side bars.
  b.Box({0, y, size.y * 0.5f}, {size.x + w, 0.04f, w});
  b.Box({0, y, -size.y * 0.5f}, {size.x + w, 0.04f, w});
  b.Box({size.x * 0.5f, y, 0}, {w, 0.04f, size.y});
  b.Box({-size.x * 0.5f, y, 0}, {w, 0.04f, size.y});
  b.SetColor({1, 1, 1, 1}).Plane({0, 0.025f, 0}, size - Vec2(w), Vec2(1));
  return b.Build("MarkerFrame");
}

engine::MeshPtr MarkerGlowMesh(Vec2 size, float height) {
  MeshBuilder b;
  // Colour fades from the ground up through the vertex alpha.
  const Vec2 h = size * 0.5f;
  const Vec3 corners[4] = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}};
  b.SetColor({1, 1, 1, 1});
  // The remainder joins the last corner back to the first, which closes the four walls. There is
  // no top or bottom.
  for (int i = 0; i < 4; ++i) {
    Vec3 a = corners[i], c = corners[(i + 1) % 4], up(0, height, 0);
    // Both sides, so the glow shows from inside and outside.
    b.Quad(a, c, c + up, a + up);
    b.Quad(c, a, a + up, c + up);
  }
  // Vertex alpha is 230 at height 0 and 0 at the top, and interpolation fills in between. The
  // height must be above zero, because it is a divisor.
  engine::MeshPtr mesh = b.Build("MarkerGlow");
  // Fade: full at the ground, none at the top.
  for (engine::Vertex& v : mesh->vertices)
    v.color.a =
        static_cast<uint8_t>(230.0f * (1.0f - std::clamp(v.position.y / height, 0.0f, 1.0f)));
  // The vertices were edited after the mesh was built, so it has to be marked as changed.
  mesh->MarkChanged();
  return mesh;
}

const engine::MaterialPtr& MarkerGlowMaterial() {
  static const engine::MaterialPtr material = [] {
    auto m = engine::Material::Make("MarkerGlow", Vec4(1.0f, 0.85f, 0.2f, 0.75f),
                                    engine::Shading::Unlit);
    m->emission = Vec3(0.25f, 0.2f, 0.05f);
    m->transparent = true;
    return m;
  }();
  return material;
}

engine::MeshPtr CoinMesh() {
  MeshBuilder b;
  b.SetColor({0.85f, 0.58f, 0.08f, 1}).Cylinder(Vec3(0), 0.5f, 0.12f, 16, Axis::Z);
  // The bright disc is narrower but thicker than the rim, so it stands out by 0.02 on both faces.
  b.SetColor({1.0f, 0.82f, 0.2f, 1}).Cylinder(Vec3(0), 0.38f, 0.16f, 16, Axis::Z);
  return b.Build("Coin");
}

engine::MeshPtr GuideArrowMesh() {
  MeshBuilder b;
  b.SetColor({0.2f, 0.85f, 0.3f, 1}).Arrow(Vec3(0), 2.2f, 1.4f, 0.18f);
  return b.Build("GuideArrow");
}

const engine::MaterialPtr& PaintedMaterial() {
  static const engine::MaterialPtr material = engine::Material::Make("Painted", Vec4(1));
  return material;
}

float GroundHeight(float x, float z, float flatRadius) {
  // The smaller distance counts, so the flat area is a cross along both centre lines and not a
  // circle.
  float away = std::min(std::abs(x), std::abs(z)) - flatRadius;
  if (away <= 0) return 0;
  // The rise reaches full strength 25 units beyond the flat area and is squared below, so the
  // slope starts gently: at 12.5 units the factor is 0.25.
  float rise = std::min(away / 25.0f, 1.0f);
  float hills = 2.2f * std::sin(x * 0.045f + 1.3f) * std::cos(z * 0.038f) +
                1.2f * std::sin(z * 0.09f + x * 0.02f);
  // The waves reach at most 3.4 either way. Adding 1 and cutting at 0 keeps the ground between 0
  // and 4.4, never below the roads.
  return std::max(0.0f, hills + 1.0f) * rise * rise;
}

Vec4 GroundColor(Vec3 p, Vec3 n) {
  float patch = 0.5f + 0.5f * std::sin(p.x * 0.11f) * std::cos(p.z * 0.13f);
  Vec3 grass = glm::mix(Vec3(0.36f, 0.6f, 0.28f), Vec3(0.46f, 0.68f, 0.3f), patch);
  // Expects a unit normal. Flat ground gives 0, and the earth colour reaches its limit of 60% once
  // n.y falls to 0.85.
  float steep = 1.0f - n.y;
  grass = glm::mix(grass, Vec3(0.5f, 0.48f, 0.35f), std::clamp(steep * 4.0f, 0.0f, 0.6f));
  return Vec4(grass, 1);
}

}  // namespace art
