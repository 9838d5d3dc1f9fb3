/*
 * Turns a collider's settings and its object's scale into the Bullet shape that its entry points
 * to. Boxes and spheres get a shape of their own with the scale worked into its size, while
 * colliders with the same mesh data share one triangle tree from MeshFor. The cache holds only
 * weak references, so a built mesh lives as long as some entry uses it. Input that cannot be
 * simulated is logged and leaves the entry without a shape.
 */
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace engine::detail {

namespace {

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Reject(const Collider& collider, const std::string& why) {
  Log::Error("Collider on \"" + collider.gameObject()->path() + "\" left out of physics: " + why);
}

// Empty when the mesh can be simulated, else the reason it cannot.
std::string CheckMesh(const CollisionMesh* mesh) {
  if (!mesh) return "it has no mesh";
  if (mesh->indices.empty() || mesh->indices.size() % 3 != 0)
    return "its mesh needs three indices per triangle and at least one triangle";
  for (const Vec3& v : mesh->vertices)
    if (!Finite(v)) return "its mesh has a vertex that is not a finite number";
  for (uint32_t i : mesh->indices)
    if (i >= mesh->vertices.size()) return "its mesh has an index past the last vertex";
  return {};
}

}  // namespace

// Contact hook that corrects normals on edges shared by neighbouring triangles, so that bodies do
// not catch on seams inside a flat surface. Bullet's helper wants the triangle's side first, with
// that side's part and index, hence the swapped arguments.
bool AdjustSeamContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA,
                       int indexA, const btCollisionObjectWrapper* b, int partB, int indexB) {
  if (b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
  } else if (a->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    btAdjustInternalEdgeContacts(point, a, b, partA, indexA);
  }
  return true;
}

std::shared_ptr<BuiltMesh> ShapeBuilder::MeshFor(const std::shared_ptr<const CollisionMesh>& data,
                                                 const Collider& collider) {
  auto found = meshes_.find(data.get());
  if (found != meshes_.end()) {
    // An expired entry fails to lock and is built anew, so an address reused by a later mesh never
    // returns the old shape.
    if (auto built = found->second.lock()) return built;
  }
  if (std::string why = CheckMesh(data.get()); !why.empty()) {
    Reject(collider, why);
    return nullptr;
  }
  // Drop cache entries of meshes nobody shows any more.
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second.expired() ? meshes_.erase(it) : std::next(it);

  auto built = std::make_shared<BuiltMesh>();
  built->data = data;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
  // Bullet reads the indices and vertices in place without copying them, so the mesh data must
  // outlive the shape and its arrays must not be resized.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(data->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  built->arrays = std::make_unique<btTriangleIndexVertexArray>();
  built->arrays->addIndexedMesh(part, PHY_INTEGER);
  built->shape = std::make_unique<btBvhTriangleMeshShape>(built->arrays.get(), true, true);
  built->seams = std::make_unique<btTriangleInfoMap>();
  // Also hooks the seam map into the shape by plain pointer, so the two have to live together in
  // BuiltMesh.
  btGenerateInternalEdgeInfo(built->shape.get(), built->seams.get());
  meshes_[data.get()] = built;
  return built;
}

bool ShapeBuilder::Build(ColliderEntry& entry, const Vec3& scale) {
  entry.shape = nullptr;
  // A scaled mesh shape points into the shared one, so it is freed before the mesh is let go. No
  // Bullet object may still be using the old shape here.
  entry.ownedShape.reset();
  entry.mesh.reset();
  entry.shapeScale = scale;
  const Collider& collider = *entry.collider;
  const Vec3 size = glm::abs(scale);
  if (!Finite(size)) {
    Reject(collider, "its object's scale is not a finite number");
    return false;
  }
  switch (collider.shape()) {
    case ColliderShape::Box: {
      Vec3 half = 0.5f * glm::abs(static_cast<const BoxCollider&>(collider).size()) * size;
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box: thin boxes need a thinner one.
      float thinnest = std::min(half.x, std::min(half.y, half.z));
      // With a margin of 0.04, a thinnest half extent of 0.06 is below 0.08 and brings the margin
      // down to 0.03.
      if (thinnest < 2 * box->getMargin()) box->setMargin(0.5f * thinnest);
      entry.ownedShape = std::move(box);
      break;
    }
    case ColliderShape::Sphere: {
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, -3,
      // 2) gives 1.5.
      float radius = std::abs(static_cast<const SphereCollider&>(collider).radius()) *
                     std::max(size.x, std::max(size.y, size.z));
      entry.ownedShape = std::make_unique<btSphereShape>(radius);
      break;
    }
    case ColliderShape::Mesh: {
      const auto& data = static_cast<const MeshCollider&>(collider).mesh();
      entry.mesh = MeshFor(data, collider);
      if (!entry.mesh) return false;
      // The unscaled case uses the shared shape directly. It leaves ownedShape empty, so the user
      // pointer below is not set on a shape that several colliders may share.
      if (scale == Vec3(1.0f)) {
        entry.shape = entry.mesh->shape.get();
      } else {
        entry.ownedShape =
            std::make_unique<btScaledBvhTriangleMeshShape>(entry.mesh->shape.get(), ToBt(scale));
      }
      break;
    }
  }
  if (entry.ownedShape) {
    entry.shape = entry.ownedShape.get();
    entry.shape->setUserPointer(&entry);  // compound children lead back to their collider
  }
  return true;
}

}  // namespace engine::detail
