#pragma once
// A mesh's vertex and index buffers on the device, kept in Mesh::deviceCache and uploaded again
// when the mesh's revision changes.
#include <epoxy/gl.h>

#include <cstdint>

#include "platform/engine/Render.h"

namespace engine::desktop {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::uint32_t revision = 0;
  std::uint32_t context = 0;

  ~GpuMesh();
  // The device copy of mesh, made or refreshed as needed; null for an empty mesh.
  static const GpuMesh* For(const Mesh& mesh);
};

// Sets up the vertex attributes of engine::Vertex for the bound buffer (locations 0 to 3).
void BindVertexLayout();

}  // namespace engine::desktop
