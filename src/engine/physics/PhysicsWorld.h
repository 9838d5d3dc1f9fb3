#pragma once
// The physics subsystem of the world: a Bullet dynamics world stepped once per engine fixed
// step (one internal step of exactly that length, so runs repeat), with the scene's colliders
// and rigid bodies in it while they are active and enabled.
//
// Each step: pending joins and leaves are placed; static colliders and triggers whose object
// (or an ancestor) was moved follow their objects (the engine reports those moves, so the
// others cost nothing, and their bounding boxes are not recomputed); kinematic bodies follow their
// objects; dynamic bodies whose object the game moved are moved there, and colliders moved within
// a body move within its shape (bodies learn of those moves from the same reports, so bodies
// that nothing moved cost nothing either; see MoveTracker); the world steps; dynamic bodies
// write their pose back; trigger entries are delivered.
//
// Trigger entries, once per (trigger volume, solid collider) pair that starts to overlap:
//   1. to the entering collider's object, with the volume's collider;
//   2. to the object of the rigid body that collider belongs to, when that is another object
//      (once per pair, so a body with several colliders hears of each one that enters);
//   3. to the volume's object, with the entering collider.
// A delivery is skipped once an earlier one of the same step has switched off, deactivated
// or destroyed either collider. Only colliders of rigid bodies (dynamic or kinematic) enter
// triggers; static colliders, other triggers and the colliders of the volume's own body do
// not.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/physics/MoveTracker.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TriggerTracker.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsExtension.h"

namespace engine {

class PhysicsWorld final : public WorldSystem, public PhysicsExtension {
 public:
  // Picks up the colliders and bodies already active in the current world.
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics world of the current engine world, or null.
  static PhysicsWorld* Find();

  // PhysicsExtension, for the vehicle layer.
  btDiscreteDynamicsWorld& dynamicsWorld() override { return *world_; }
  void AddAction(btActionInterface* action) override;
  void RemoveAction(btActionInterface* action) override;

  Vec3 gravity() const;
  void setGravity(const Vec3& gravity);

  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               TriggerHits triggers);

  // Places pending joins and leaves now; steps and queries do it on their own.
  void Flush();
  void OnFixedStep(float dt) override;

  struct Counters {
    uint64_t steps = 0;
    uint64_t followedMoves = 0;  // static or trigger objects moved to follow their scene object
    uint64_t followChecks = 0;   // static or trigger poses looked at because something moved
    uint64_t teleports = 0;      // dynamic bodies moved because the game moved their object
    uint64_t bodyChecks = 0;     // bodies whose pose or parts were read again before a step
    uint64_t triggerPairTests = 0;
  };
  Counters counters() const;
  // Reads every body's pose and parts before every step, moved or not, and follows every
  // reported move through the whole subtree below it: the reference that tests hold the
  // shortcuts to.
  void setCheckEverything(bool all) {
    checkEverything_ = all;
    moves_.setRemember(!all);
  }

  // Engine-side access to the Bullet objects of components (see detail:: below).
  static btRigidBody* BodyOf(Rigidbody& rigidbody);
  static btCollisionObject* ObjectOf(Collider& collider);

  // Joining and leaving, called by the components.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  void DestroyBody(Rigidbody& rigidbody);
  // Settings of a body that has joined at least once.
  void ApplyKinematic(detail::BodyEntry& body);
  void ApplyMass(detail::BodyEntry& body);
  void ApplyGravity(detail::BodyEntry& body);
  void ApplyDamping(detail::BodyEntry& body);
  void ApplyCenterOfMass(detail::BodyEntry& body);

 private:
  using Place = detail::ColliderEntry::Place;

  // placement
  void PlaceCollider(detail::ColliderEntry& entry);
  void Queue(detail::ColliderEntry& entry);
  void Detach(detail::ColliderEntry& entry);
  void AddOwnObject(detail::ColliderEntry& entry, bool trigger);
  void RebuildShape(detail::BodyEntry& body);
  void MarkDirty(detail::BodyEntry& body);
  void AddToWorld(detail::BodyEntry& body);
  void RemoveFromWorld(detail::BodyEntry& body);
  void QueueSubtree(Rigidbody& rigidbody);
  btTransform BodyFrame(const detail::BodyEntry& body, const detail::Pose& objectPose) const;
  btTransform MemberFrame(const detail::BodyEntry& body, const detail::ColliderEntry& member,
                          const detail::Pose& relative) const;

  // stepping
  void CollectMoved();
  void CollectDeferred();
  void FollowMoved(bool ridersOnly);
  void SyncBodies();
  void Keep(detail::BodyEntry& body, const detail::Pose& pose, bool finite);
  void WriteBack();
  void FollowCarried();
  void DeliverEnters();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btEmptyShape emptyShape_;

  detail::ShapeBuilder shapes_;
  detail::TriggerTracker triggers_;
  std::vector<std::unique_ptr<detail::ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<detail::BodyEntry>> bodies_;
  std::vector<detail::ColliderEntry*> statics_;   // Place::Static
  std::vector<detail::ColliderEntry*> volumes_;   // Place::Trigger
  std::vector<detail::BodyEntry*> activeBodies_;  // in the world
  std::vector<detail::ColliderEntry*> pending_;   // to be placed
  std::vector<detail::BodyEntry*> dirtyBodies_;   // shape to be rebuilt
  detail::MoveTracker moves_;
  std::vector<SceneObject*> movedObjects_;  // reported by the engine world
  std::vector<SceneObject*> writtenMoves_;  // reported up to and by the write-back
  bool staleBodies_ = true;                 // some body in the world may be stale (see BodyEntry)
  bool checkEverything_ = false;
  uint32_t nextSerial_ = 1;
  Counters counters_;
};

namespace detail {
// The Bullet body of a rigid body that has joined the physics world at least once (it lives
// until the component is destroyed), or null. Out of the world while the component is.
btRigidBody* BulletBody(Rigidbody& rigidbody);
// The Bullet object of a static or trigger collider in the world, or null.
btCollisionObject* BulletObject(Collider& collider);
}  // namespace detail

}  // namespace engine
