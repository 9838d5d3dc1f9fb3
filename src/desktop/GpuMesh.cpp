/*
 * Keeps a mesh's copy in GL buffers and cuts wide meshes into index runs that can be culled one by
 * one. GpuMesh::For returns the cached copy while context and revision both match, makes new GL
 * objects for a new context and uploads again for a new revision. Each upload also cuts the parts
 * anew, so they fit the indices on the device.
 */
#include "desktop/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "desktop/GlContext.h"

namespace engine::desktop {

GpuMesh::~GpuMesh() {
  // Ids from a context that is gone could name other objects in the new one, so they are dropped
  // without a delete.
  if (context == 0 || context != gl_context::Current()) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

void CutIntoParts(const Mesh& mesh, std::vector<GpuMesh::Part>& parts) {
  parts.clear();
  const Vec3 extent = mesh.boundsMax() - mesh.boundsMin();
  if (std::max({extent.x, extent.y, extent.z}) <= GpuMesh::kPartSize) return;
  Vec3 low(0), high(0);
  size_t first = 0;
  // Adds the run from `first` up to `end`, with a sphere around its box: a box of 100 by 0 by 100
  // gets a radius of about 70.7.
  auto close = [&](size_t end) {
    if (end <= first) return;
    const Vec3 centre = (low + high) * 0.5f;
    parts.push_back({static_cast<GLsizei>(first), static_cast<GLsizei>(end - first), centre,
                     glm::length(high - low) * 0.5f});
  };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec3 triangleLow(mesh.vertices[mesh.indices[i]].position), triangleHigh = triangleLow;
    for (size_t k = 1; k < 3; ++k) {
      const Vec3& p = mesh.vertices[mesh.indices[i + k]].position;
      triangleLow = glm::min(triangleLow, p);
      triangleHigh = glm::max(triangleHigh, p);
    }
    if (i > first) {
      // The size the run's box would have with this triangle. A run from 0 to 90 along x and a
      // triangle reaching 110 give 110, more than 100, so the run ends before the triangle and a
      // new one starts with it. A single triangle wider than kPartSize forms a run by itself.
      const Vec3 grown = glm::max(high, triangleHigh) - glm::min(low, triangleLow);
      if (std::max({grown.x, grown.y, grown.z}) > GpuMesh::kPartSize) {
        close(i);
        first = i;
      }
    }
    low = i > first ? glm::min(low, triangleLow) : triangleLow;
    high = i > first ? glm::max(high, triangleHigh) : triangleHigh;
  }
  // Ends the last run at a whole triangle: of 7 indices, 6 are used.
  close(mesh.indices.size() - mesh.indices.size() % 3);
}

void BindVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalized: a byte of 255 reads as 1.0 in the shader.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
}

const GpuMesh* GpuMesh::For(const Mesh& mesh) {
  if (mesh.indices.empty() || mesh.vertices.empty()) return nullptr;
  auto* gpu = static_cast<GpuMesh*>(mesh.deviceCache.get());
  const std::uint32_t context = gl_context::Current();
  if (gpu && gpu->context == context && gpu->revision == mesh.revision()) return gpu;
  if (!gpu || gpu->context != context) {
    auto fresh = std::make_shared<GpuMesh>();
    fresh->context = context;
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ibo);
    glBindVertexArray(fresh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    BindVertexLayout();
    // The index buffer's binding belongs to the vertex array, so the upload below reaches it by
    // binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
    glBindVertexArray(0);
    gpu = fresh.get();
    mesh.deviceCache = std::move(fresh);
  }
  glBindVertexArray(gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  gpu->indexCount = static_cast<GLsizei>(mesh.indices.size());
  CutIntoParts(mesh, gpu->parts);
  gpu->revision = mesh.revision();
  return gpu;
}

}  // namespace engine::desktop
