#pragma once
// Builds the Bullet shape of a collider at a given scale. Triangle meshes are turned into a
// bounding-volume tree once per shared mesh and reused by every collider that shows it.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <map>
#include <memory>

#include "engine/physics/PhysicsEntries.h"

namespace engine::detail {

struct BuiltMesh {
  std::shared_ptr<const CollisionMesh> data;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  // Which triangle edges are inside a flat or convex surface, so that bodies sliding over
  // them get no kicks from the seams (see AdjustSeamContact).
  std::unique_ptr<btTriangleInfoMap> seams;
  std::unique_ptr<btBvhTriangleMeshShape> shape;  // declared last: freed before the rest
};

// Bullet's contact-added hook: bends contacts with inner seams of a triangle mesh to the
// triangle's face normal. Installed by the physics world; meshes ask for it per object.
bool AdjustSeamContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA,
                       int indexA, const btCollisionObjectWrapper* b, int partB, int indexB);

class ShapeBuilder {
 public:
  // Fills entry.shape (and what owns it) for the collider at `scale`. On bad data logs an
  // error, leaves entry.shape null and returns false.
  bool Build(ColliderEntry& entry, const Vec3& scale);

 private:
  std::shared_ptr<BuiltMesh> MeshFor(const std::shared_ptr<const CollisionMesh>& data,
                                     const Collider& collider);

  std::map<const CollisionMesh*, std::weak_ptr<BuiltMesh>> meshes_;
};

}  // namespace engine::detail
