#pragma once
// Builds low-poly meshes in code: a mesh is a sum of parts (boxes, bevelled boxes, cylinders,
// wedges, arrows, planes, road strips, terrain patches), each placed by the current placement
// and painted with the current vertex colour, so a vehicle body of many parts is one mesh and
// one draw. Faces are flat-shaded except cylinder sides and terrain.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Render.h"

namespace engine {

enum class Axis { X, Y, Z };

// A road along a centre line: asphalt, solid edge lines and dashed lane dividers.
struct RoadStyle {
  float width = 8;
  int lanes = 2;
  Vec4 asphalt{0.23f, 0.24f, 0.26f, 1};
  Vec4 marking{0.95f, 0.95f, 0.9f, 1};
  Vec4 edgeMarking{0.95f, 0.85f, 0.3f, 1};
  float markingWidth = 0.18f;
  float edgeInset = 0.35f;  // edge line distance from the road's border
  float dashLength = 3;
  float gapLength = 3;
  float markingLift = 0.02f;  // markings float this much above the asphalt
  bool edgeLines = true;
  bool closed = false;  // the last point joins the first
};

class MeshBuilder {
 public:
  // Colour of the parts that follow (multiplies the material colour).
  MeshBuilder& SetColor(Vec4 color);
  // Placement of the parts that follow, relative to the mesh's origin.
  MeshBuilder& SetPlacement(const Mat4& placement);
  MeshBuilder& SetPlacement(Vec3 position, Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1));
  MeshBuilder& ResetPlacement() { return SetPlacement(Mat4(1)); }

  MeshBuilder& Box(Vec3 center, Vec3 size);
  // A box whose edges and corners are cut off by `bevel` (clamped to less than half a side).
  MeshBuilder& BevelBox(Vec3 center, Vec3 size, float bevel);
  // A cylinder centred at `center` along `axis`.
  MeshBuilder& Cylinder(Vec3 center, float radius, float length, int segments = 12,
                        Axis axis = Axis::Y, bool caps = true);
  // A cone standing on its base circle at `base`, pointing up (trees, markers).
  MeshBuilder& Cone(Vec3 base, float radius, float height, int segments = 8);
  // A ramp in the box `size` around `center`: zero height at -z rising to full height at +z.
  MeshBuilder& Wedge(Vec3 center, Vec3 size);
  // A flat arrow lying in the XZ plane pointing along +z, `thickness` high.
  MeshBuilder& Arrow(Vec3 center, float length, float width, float thickness);
  // An upward-facing rectangle in the XZ plane; uv runs 0..uvRepeat across it.
  MeshBuilder& Plane(Vec3 center, Vec2 size, Vec2 uvRepeat = Vec2(1));
  // A flat quad or triangle, shown on the side from which its corners run clockwise.
  MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvScale = Vec2(1));
  MeshBuilder& Triangle(Vec3 a, Vec3 b, Vec3 c);
  // A road along `centreLine` (points in order, y taken from the points). u runs across the
  // road 0..1, v along it in road widths.
  MeshBuilder& RoadStrip(const std::vector<Vec3>& centreLine, const RoadStyle& style);
  // A grid of cellsX by cellsZ cells over [origin, origin + size] in XZ with smooth normals.
  // `color` (optional) paints each vertex from its position and normal.
  MeshBuilder& TerrainPatch(Vec2 origin, Vec2 size, int cellsX, int cellsZ,
                            const std::function<float(float x, float z)>& height,
                            const std::function<Vec4(Vec3 position, Vec3 normal)>& color = {});
  // Appends another mesh under the current placement, its colours multiplied by the current one.
  MeshBuilder& Append(const Mesh& mesh);

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  MeshPtr Build(std::string name) const;

  // One-part meshes.
  static MeshPtr MakeBox(Vec3 size, Vec4 color = Vec4(1));
  static MeshPtr MakeBevelBox(Vec3 size, float bevel, Vec4 color = Vec4(1));
  static MeshPtr MakeCylinder(float radius, float length, int segments = 16, Vec4 color = Vec4(1),
                              Axis axis = Axis::Y);
  static MeshPtr MakeWedge(Vec3 size, Vec4 color = Vec4(1));
  static MeshPtr MakeArrow(float length, float width, float thickness, Vec4 color = Vec4(1));
  static MeshPtr MakePlane(Vec2 size, Vec2 uvRepeat = Vec2(1), Vec4 color = Vec4(1));

 private:
  uint32_t AddVertex(Vec3 localPosition, Vec3 localNormal, Vec2 uv);
  uint32_t AddVertexColored(Vec3 localPosition, Vec3 localNormal, Vec2 uv, Vec4 color);
  // Adds the triangle so that it faces along `normal` (world-space winding of the renderer).
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 localNormal);
  void Face(const Vec3* corners, int count, Vec3 normal, Vec2 uvScale);
  void StripBetween(const std::vector<Vec3>& line, const std::vector<float>& distance,
                    const std::vector<Vec3>& side, float d0, float d1, float offset, float width,
                    float lift, float vScale);

  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  Vec4 color_{1};
  Mat4 placement_{1};
  glm::mat3 normalMatrix_{1};
};

}  // namespace engine
