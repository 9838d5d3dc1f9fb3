#pragma once
// A mesh's vertex and index buffers on the device, kept in Mesh::deviceCache and uploaded again
// when the mesh's revision changes.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Render.h"

namespace engine::desktop {

struct GpuMesh {
  // A run of consecutive triangles that lie close together, in the mesh's own space.
  struct Part {
    GLsizei first, count;  // indices
    Vec3 centre;
    float radius;
  };
  // Meshes wider than this are cut into parts no wider, so that each part can be culled and
  // shaded by itself (a ground that reaches from under the camera into the fog).
  static constexpr float kPartSize = 100;  // metres

  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::vector<Part> parts;  // in index order; empty for a mesh within kPartSize
  std::uint32_t revision = 0;
  std::uint32_t context = 0;

  ~GpuMesh();
  // The device copy of mesh, made or refreshed as needed; null for an empty mesh.
  static const GpuMesh* For(const Mesh& mesh);
};

// Cuts a mesh wider than GpuMesh::kPartSize into parts: its triangles in their order, in runs
// whose bounds stay within kPartSize along every axis (drawn run after run, they give the same
// picture as the whole mesh). Leaves `parts` empty for a narrower mesh.
void CutIntoParts(const Mesh& mesh, std::vector<GpuMesh::Part>& parts);

// Sets up the vertex attributes of engine::Vertex for the bound buffer (locations 0 to 3).
void BindVertexLayout();

}  // namespace engine::desktop
