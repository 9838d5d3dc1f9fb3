// Wide meshes are cut into parts the scene renderer culls and shades one by one: the parts must
// hold every triangle once, in the mesh's order, each part no wider than the limit.
#include <gtest/gtest.h>

#include "desktop/GpuMesh.h"
#include "platform/engine/MeshBuilder.h"

namespace engine::desktop {
namespace {

// A row of `count` flat squares of `side` metres along x, made one after another.
MeshPtr Row(int count, float side) {
  MeshBuilder b;
  for (int i = 0; i < count; ++i)
    b.Plane(Vec3(side * (static_cast<float>(i) + 0.5f), 0, 0), Vec2(side));
  return b.Build("Row");
}

TEST(GpuMeshParts, AMeshWithinTheLimitIsDrawnWhole) {
  std::vector<GpuMesh::Part> parts{{0, 3, Vec3(0), 1}};
  CutIntoParts(*Row(2, GpuMesh::kPartSize * 0.4f), parts);
  EXPECT_TRUE(parts.empty());
}

TEST(GpuMeshParts, AWideMeshIsCutIntoOrderedRunsThatHoldEveryTriangleOnce) {
  struct Case {
    int squares;
    float side;
  } cases[] = {{8, 80}, {30, 7}, {3, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.squares << " squares of " << c.side << " m");
    const MeshPtr mesh = Row(c.squares, c.side);
    std::vector<GpuMesh::Part> parts;
    CutIntoParts(*mesh, parts);
    ASSERT_GT(parts.size(), 1u);
    GLsizei next = 0;
    for (const GpuMesh::Part& part : parts) {
      EXPECT_EQ(part.first, next) << "a gap or an overlap";
      ASSERT_GT(part.count, 0);
      EXPECT_EQ(part.count % 3, 0);
      next = part.first + part.count;
      Vec3 low(1e9f), high(-1e9f);
      for (GLsizei i = part.first; i < next; ++i) {
        const Vec3& p = mesh->vertices[mesh->indices[static_cast<size_t>(i)]].position;
        low = glm::min(low, p);
        high = glm::max(high, p);
        EXPECT_LE(glm::length(p - part.centre), part.radius + 1e-3f) << "outside its sphere";
      }
      // One triangle wider than the limit stays whole, in a part of its own.
      if (part.count > 3) {
        EXPECT_LE(high.x - low.x, GpuMesh::kPartSize + 1e-3f);
      }
    }
    EXPECT_EQ(next, static_cast<GLsizei>(mesh->indices.size()));
  }
}

}  // namespace
}  // namespace engine::desktop
