#pragma once
// What the physics world keeps for each collider and rigid body that has joined it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PoseMath.h"
#include "platform/engine/Physics.h"

namespace engine::detail {

struct BuiltMesh;
struct BodyEntry;

struct ColliderEntry {
  enum class Place {
    None,     // waiting to be placed
    Static,   // own static object that follows its scene object
    Trigger,  // own trigger object that follows its scene object (riding a body or not)
    Member,   // part of its body's shape
    Parked,   // its body is out of the world, or the collider cannot be simulated
  };

  Collider* collider = nullptr;
  uint32_t serial = 0;  // new for every join; trigger overlaps are keyed by it
  Place place = Place::None;
  BodyEntry* body = nullptr;  // the body it belongs to (Member, Parked, riding Trigger)

  btCollisionShape* shape = nullptr;  // null until built, or when the data is bad
  std::unique_ptr<btCollisionShape> ownedShape;
  std::shared_ptr<BuiltMesh> mesh;  // keeps a shared triangle mesh alive
  Vec3 shapeScale{1.0f};

  std::unique_ptr<btCollisionObject> object;  // Static and Trigger
  // Static/Trigger: the object's world pose last applied. Member: pose relative to the body's
  // object last applied.
  Pose pose;
  int childIndex = -1;  // Member: index in the body's compound, if it has one
  bool queued = false;  // waiting in the world's pending list
  bool moved = false;   // Static/Trigger: its object or an ancestor moved since it followed
                        // (it is then on the follow list)
};

struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  bool inWorld = false;
  bool shapeDirty = false;
  std::unique_ptr<btRigidBody> body;
  // The body's shape: null while it has no solid collider (Bullet gets an empty shape), the
  // one collider's own shape when that sits at the body's frame (so Bullet can sweep it), else
  // a compound of all of them.
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderEntry*> colliders;  // every collider placed on this body
  Pose lastPose;                          // the object's world pose when the body last matched it
  float sweepThreshold = 0;               // the continuous-collision threshold this world last set
  // Whether the step must look again (set by the move reports, see MoveTracker): the object's
  // world pose may differ from lastPose; a member's place may differ from its pose.
  bool poseStale = true;
  bool partsStale = true;
  uint64_t writtenStep = 0;  // the step whose write-back last set lastPose
};

}  // namespace engine::detail
