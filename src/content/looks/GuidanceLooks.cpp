/*
 * Supplies the arrow mesh and the materials for guidance. Each is built on the first call and kept
 * in a function-local static, so a change made through one holder reaches every other.
 */
#include "content/looks/GuidanceLooks.h"

#include "platform/engine/MeshBuilder.h"

namespace looks {

using engine::MeshBuilder;
using engine::Vec3;
using engine::Vec4;

engine::MeshPtr DestinationArrowMesh() {
  static const engine::MeshPtr mesh = [] {
    MeshBuilder b;
    // The yellow is stored in the vertices; the arrow's material colour is plain white.
    b.SetColor({1, 0.78f, 0.1f, 1}).Arrow(Vec3(0), 2.6f, 1.6f, 0.45f);
    return b.Build("DestinationArrow");
  }();
  return mesh;
}

const engine::MaterialPtr& DestinationArrowMaterial() {
  static const engine::MaterialPtr material = [] {
    auto m = engine::Material::Make("DestinationArrow", Vec4(1), engine::Shading::Unlit);
    m->emission = Vec3(0.2f);
    return m;
  }();
  return material;
}

const engine::MaterialPtr& RouteLineMaterial() {
  static const engine::MaterialPtr material = [] {
    auto m = engine::Material::Make("RouteLine", {0.2f, 0.75f, 1, 0.75f}, engine::Shading::Unlit);
    m->transparent = true;
    return m;
  }();
  return material;
}

}  // namespace looks
