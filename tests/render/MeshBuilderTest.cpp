// The generated meshes must show their outside: a face wound the wrong way is culled and the
// part turns invisible on screen, which no headless check would otherwise notice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/MeshBuilder.h"

namespace engine {
namespace {

// The renderer's front faces wind clockwise seen from outside (left-handed world): the right-
// handed cross product of the edges points against the face's normal.
void ExpectOutwardWinding(const Mesh& mesh, bool closedSolid) {
  // Indices come in threes, one triangle each. An ASSERT here leaves only this helper, not the
  // calling test, which then goes on to its next scale.
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  ASSERT_FALSE(mesh.indices.empty());
  // The middle of the bounding box stands for the inside of the solid in the second check below.
  Vec3 centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    ASSERT_LT(mesh.indices[i], mesh.vertices.size());
    ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
    ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(cross) < 1e-7f) continue;  // degenerate slivers do not show
    // The cross product is negated to get the side the renderer shows, which must agree with the
    // normal stored at the first vertex.
    Vec3 shown = -glm::normalize(cross);
    EXPECT_GT(glm::dot(shown, a.normal), 0.0f) << "triangle " << i / 3 << " of " << mesh.name;
    // The normal check alone would pass if winding and normals were both turned inwards. For a
    // closed solid the shown side must therefore also point away from the centre; the small
    // negative limit allows for rounding.
    if (closedSolid) {
      Vec3 faceCentre = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GE(glm::dot(shown, faceCentre - centre), -1e-4f)
          << "triangle " << i / 3 << " of " << mesh.name << " faces inwards";
    }
  }
}

// One row of the suite: the name appears in the test's name, build adds the shape to a builder,
// and closedSolid turns on the check against the centre. Open surfaces such as the plane or the
// road have no inside, so they leave it off.
struct ShapeCase {
  std::string name;
  std::function<void(MeshBuilder&)> build;
  bool closedSolid;
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, FacesShowTheirOutsideAlsoUnderMirroringPlacements) {
  const ShapeCase& shape = GetParam();
  // A negative scale on one axis mirrors the shape and reverses its winding, which the builder has
  // to undo. The last scale also stretches the axes unequally, so normals cannot simply be treated
  // like positions.
  for (Vec3 scale : {Vec3(1), Vec3(-1, 1, 1), Vec3(2, 0.5f, -3)}) {
    MeshBuilder builder;
    builder.SetPlacement(Vec3(3, 1, -2), EulerDegrees(10, 35, 0), scale);
    shape.build(builder);
    MeshPtr mesh = builder.Build(shape.name);
    SCOPED_TRACE(testing::Message() << "scale " << scale.x << "," << scale.y << "," << scale.z);
    ExpectOutwardWinding(*mesh, shape.closedSolid);
  }
}

// Heights stay between -0.7 and 0.7, and the slope changes along both axes, so the terrain's
// triangles do not all face straight up.
float Hills(float x, float z) {
  return 0.4f * std::sin(x * 0.3f) + 0.3f * std::cos(z * 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    AllParts, MeshShapes,
    ::testing::Values(
        ShapeCase{"Box", [](MeshBuilder& b) { b.Box(Vec3(0), Vec3(2, 1, 4)); }, true},
        ShapeCase{"BevelBox", [](MeshBuilder& b) { b.BevelBox(Vec3(0), Vec3(2, 1, 4), 0.2f); },
                  true},
        ShapeCase{"Cylinder", [](MeshBuilder& b) { b.Cylinder(Vec3(0), 0.5f, 0.3f, 10, Axis::X); },
                  true},
        ShapeCase{"Cone", [](MeshBuilder& b) { b.Cone(Vec3(0), 1.5f, 3, 7); }, true},
        ShapeCase{"Wedge", [](MeshBuilder& b) { b.Wedge(Vec3(0), Vec3(2, 0.5f, 3)); }, true},
        ShapeCase{"Arrow", [](MeshBuilder& b) { b.Arrow(Vec3(0), 3, 2, 0.2f); }, false},
        ShapeCase{"Plane", [](MeshBuilder& b) { b.Plane(Vec3(0), Vec2(4, 2)); }, false},
        ShapeCase{"Road",
                  [](MeshBuilder& b) {
                    b.RoadStrip({{0, 0, 0}, {0, 0, 20}, {15, 0, 35}, {40, 0, 35}}, RoadStyle{});
                  },
                  false},
        ShapeCase{"Terrain",
                  [](MeshBuilder& b) {
                    b.TerrainPatch({-10, -10}, {20, 20}, 8, 8, Hills);
                  },
                  false},
        ShapeCase{"AppendedBox",
                  [](MeshBuilder& b) { b.Append(*MeshBuilder::MakeBevelBox(Vec3(1), 0.1f)); },
                  true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Two lanes have one divider between them, and edge lines are off, so the mesh holds only asphalt
// and dashes. Dash and gap make a period of 6, which fits ten times into 60: 2 triangles for the
// asphalt and 20 for the dashes, 22 in all.
TEST(RoadStrip, CoversItsWidthAndDashesTheLaneDividers) {
  RoadStyle style;
  style.width = 10;
  style.lanes = 2;
  style.dashLength = 3;
  style.gapLength = 3;
  style.edgeLines = false;
  MeshPtr road = MeshBuilder().RoadStrip({{0, 0, 0}, {0, 0, 60}}, style).Build("Road");
  EXPECT_NEAR(road->boundsMin().x, -5, 1e-4);
  EXPECT_NEAR(road->boundsMax().x, 5, 1e-4);
  EXPECT_NEAR(road->boundsMax().z, 60, 1e-4);
  // Asphalt: one quad; each 6 m period of the 60 m road holds one dash of one quad.
  EXPECT_EQ(road->triangleCount(), 2 + 10 * 2);
  // The dashes lie slightly above the asphalt, so counting raised vertices counts theirs alone:
  // ten dashes of four vertices make 40.
  int lifted = 0;
  for (const Vertex& v : road->vertices) lifted += v.position.y > 0.001f;
  EXPECT_EQ(lifted, 10 * 4);
}

TEST(RoadStrip, KeepsItsWidthAroundACorner) {
  RoadStyle style;
  style.width = 8;
  style.edgeLines = false;
  style.lanes = 1;
  MeshPtr road = MeshBuilder().RoadStrip({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}}, style).Build("L");
  // At the corner the side vector is mitred: the outer corner lies 4 * sqrt 2 from the centre.
  float farthest = 0;
  // The corner is at (0, 0, 20) and both ends of the road are 20 away from it, so the limit of 10
  // keeps their vertices out. Half the width is 4, and a right-angled mitre stretches it to about
  // 5.66; without the mitre the distance would stay at 4.
  for (const Vertex& v : road->vertices) {
    float d = glm::length(v.position - Vec3(0, 0, 20));
    if (d < 10) farthest = std::max(farthest, d);  // the corner's own vertices
  }
  EXPECT_NEAR(farthest, 4 * std::sqrt(2.0f), 1e-3);
}

// A part takes the colour set when it is added, so the second SetColor must leave the first box
// red. Vertices are kept in the order of adding, which is why the first and the last vertex stand
// for the two boxes.
TEST(MeshBuilder, PaintsPartsWithTheCurrentColourAndMarksTheMeshChanged) {
  MeshBuilder b;
  b.SetColor({1, 0, 0, 1}).Box(Vec3(0), Vec3(1));
  b.SetColor({0, 0, 1, 1}).Box(Vec3(2, 0, 0), Vec3(1));
  MeshPtr mesh = b.Build("TwoBoxes");
  EXPECT_EQ(mesh->vertices.front().color, glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(mesh->vertices.back().color, glm::u8vec4(0, 0, 255, 255));
  EXPECT_GT(mesh->revision(), 0u);
  // Boxes are placed by their centre: the second is centred at x = 2 and is 1 wide, so it ends at
  // 2.5.
  EXPECT_NEAR(mesh->boundsMax().x, 2.5f, 1e-5);
  uint32_t before = mesh->revision();
  // The revision is how a holder of the mesh can notice a change, so marking it must give a
  // different number.
  mesh->MarkChanged();
  EXPECT_NE(mesh->revision(), before);
}

}  // namespace
}  // namespace engine
