/*
 * Builds the painted frame and the upright glow around a parking marker. Both meshes are made anew
 * on each call because they depend on the size passed in, while the glow material is one shared
 * instance.
 */
#include "content/looks/MarkerLooks.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/MeshBuilder.h"

namespace looks {

using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

engine::MeshPtr MarkerFrameMesh(Vec2 size) {
  MeshBuilder b;
  const Vec4 paint{1.0f, 0.85f, 0.15f, 1};
  const float w = 0.25f, y = 0.03f;
  b.SetColor(paint);
  // The end bars are longer by one bar width so that they fill the corners where the side bars
  // stop.
  b.Box({0, y, size.y * 0.5f}, {size.x + w, 0.04f, w});
  b.Box({0, y, -size.y * 0.5f}, {size.x + w, 0.04f, w});
  b.Box({size.x * 0.5f, y, 0}, {w, 0.04f, size.y});
  b.Box({-size.x * 0.5f, y, 0}, {w, 0.04f, size.y});
  // Bars straddle the outline, so the plane loses half a bar per side: a 4 by 8 marker gets 3.75
  // by 7.75.
  b.SetColor({1, 1, 1, 1}).Plane({0, 0.025f, 0}, size - Vec2(w), Vec2(1));
  return b.Build("MarkerFrame");
}

engine::MeshPtr MarkerGlowMesh(Vec2 size, float height) {
  MeshBuilder b;
  // Colour fades from the ground up through the vertex alpha.
  const Vec2 h = size * 0.5f;
  const Vec3 corners[4] = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}};
  b.SetColor({1, 1, 1, 1});
  for (int i = 0; i < 4; ++i) {
    Vec3 a = corners[i], c = corners[(i + 1) % 4], up(0, height, 0);
    // Both sides, so the glow shows from inside and outside.
    b.Quad(a, c, c + up, a + up);
    b.Quad(c, a, a + up, c + up);
  }
  // Alpha runs from 230 at y = 0 to 0 at y = height, so height must not be zero.
  engine::MeshPtr mesh = b.Build("MarkerGlow");
  // Fade: full at the ground, none at the top.
  for (engine::Vertex& v : mesh->vertices)
    v.color.a =
        static_cast<uint8_t>(230.0f * (1.0f - std::clamp(v.position.y / height, 0.0f, 1.0f)));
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

}  // namespace looks
