// Joining and leaving: where each collider goes (own static or trigger object, a child of its
// body's compound, or parked while its body is out of the world), and the bodies' compounds.
// Components only queue their colliders; Flush places them, so the order in which a scene's
// components are enabled does not matter.
#include <algorithm>

#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::Pose;
using detail::PoseOf;

namespace {
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void PhysicsWorld::Queue(ColliderEntry& entry) {
  if (entry.queued) return;
  entry.queued = true;
  pending_.push_back(&entry);
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.entry_) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->serial = nextSerial_++;
  collider.entry_ = entry.get();
  Queue(*entry);
  colliders_.push_back(std::move(entry));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderEntry* entry = collider.entry_;
  if (!entry) return;
  Detach(*entry);
  if (entry->queued) Erase(pending_, entry);
  collider.entry_ = nullptr;
  colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(),
                                [&](const auto& owned) { return owned.get() == entry; }));
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  if (!collider.entry_) return;
  Detach(*collider.entry_);
  Queue(*collider.entry_);
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
  BodyEntry* b = rigidbody.entry_;
  if (!b) {
    auto owned = std::make_unique<BodyEntry>();
    b = owned.get();
    b->rigidbody = &rigidbody;
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &emptyShape_);
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(detail::kTagBody);
    rigidbody.entry_ = b;
    bodies_.push_back(std::move(owned));
    moves_.Watch(*rigidbody.gameObject(), *b);
  } else if (b->inWorld) {
    return;
  }
  btRigidBody& body = *b->body;
  ApplyKinematic(*b);  // places it at its object, at rest
  body.setLinearVelocity(detail::ToBt(rigidbody.velocity_));
  body.setAngularVelocity(detail::ToBt(rigidbody.angularVelocity_));
  ApplyDamping(*b);
  AddToWorld(*b);
  QueueSubtree(rigidbody);
  MarkDirty(*b);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
  BodyEntry* b = rigidbody.entry_;
  if (!b || !b->inWorld) return;
  rigidbody.velocity_ = rigidbody.angularVelocity_ = Vec3(0.0f);  // it comes back at rest
  RemoveFromWorld(*b);
  for (ColliderEntry* e : b->colliders) Queue(*e);
}

void PhysicsWorld::DestroyBody(Rigidbody& rigidbody) {
  RemoveBody(rigidbody);
  QueueSubtree(rigidbody);  // they go to an outer body or become static once it is gone
  BodyEntry* b = rigidbody.entry_;
  if (!b) return;
  auto attached = b->colliders;
  for (ColliderEntry* e : attached) {
    Detach(*e);
    Queue(*e);
  }
  Erase(dirtyBodies_, b);
  moves_.Unwatch(*rigidbody.gameObject(), *b);
  rigidbody.entry_ = nullptr;
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(),
                             [&](const auto& owned) { return owned.get() == b; }));
}

void PhysicsWorld::QueueSubtree(Rigidbody& rigidbody) {
  for (Collider* c : rigidbody.gameObject()->GetComponentsInChildren<Collider>())
    if (c->entry_) Queue(*c->entry_);
}

void PhysicsWorld::AddToWorld(BodyEntry& b) {
  bool kinematic = b.body->isKinematicObject();
  world_->addRigidBody(b.body.get(), kinematic ? kGroupKinematic : kGroupDynamic,
                       kinematic ? detail::kMaskKinematic : detail::kMaskDynamic);
  b.inWorld = true;
  activeBodies_.push_back(&b);
  moves_.BodiesChanged();
  if (b.poseStale || b.partsStale) staleBodies_ = true;
}

void PhysicsWorld::RemoveFromWorld(BodyEntry& b) {
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  Erase(activeBodies_, &b);
  moves_.BodiesChanged();
}

void PhysicsWorld::Flush() {
  while (!pending_.empty()) {
    auto batch = std::move(pending_);
    pending_.clear();
    for (ColliderEntry* e : batch) {
      e->queued = false;
      Detach(*e);
      PlaceCollider(*e);
    }
  }
  auto dirty = std::move(dirtyBodies_);
  dirtyBodies_.clear();
  for (BodyEntry* b : dirty) RebuildShape(*b);
}

void PhysicsWorld::Detach(ColliderEntry& e) {
  switch (e.place) {
    case Place::Static:
    case Place::Trigger:
      world_->removeCollisionObject(e.object.get());
      Erase(e.place == Place::Static ? statics_ : volumes_, &e);
      e.object.reset();
      moves_.Unwatch(*e.collider->gameObject(), e);
      moves_.Forget(e);
      break;
    case Place::Member:
      moves_.Unwatch(*e.collider->gameObject(), e);
      // Out of the body at once, so it never holds a shape that is about to be freed.
      if (e.body->compound) e.body->compound->removeChildShape(e.shape);
      if (e.body->shape == e.shape) {
        e.body->shape = nullptr;
        e.body->body->setCollisionShape(&emptyShape_);
        // Contact algorithms made for the old shape must not meet the new one.
        if (btBroadphaseProxy* proxy = e.body->body->getBroadphaseHandle())
          world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
      }
      MarkDirty(*e.body);
      break;
    case Place::None:
    case Place::Parked:
      break;
  }
  if (e.body) Erase(e.body->colliders, &e);
  e.body = nullptr;
  e.place = Place::None;
  e.childIndex = -1;
}

void PhysicsWorld::PlaceCollider(ColliderEntry& e) {
  Collider& collider = *e.collider;
  Rigidbody* rigidbody = collider.attachedRigidbody();
  BodyEntry* body = rigidbody ? rigidbody->entry_ : nullptr;
  auto park = [&] {
    e.place = Place::Parked;
    e.body = body;
    if (body) body->colliders.push_back(&e);
  };
  if (rigidbody && (!body || !body->inWorld)) return park();

  SceneObject& object = *collider.gameObject();
  if (collider.isTrigger() || !body) {
    Pose pose = PoseOf(object);
    if (!shapes_.Build(e, pose.scale)) return park();
    e.pose = pose;
    e.body = body;  // a trigger riding a body
    if (body) body->colliders.push_back(&e);
    AddOwnObject(e, collider.isTrigger());
    return;
  }
  if (collider.shape() == ColliderShape::Mesh) {
    Log::Error("Mesh collider on \"" + object.path() +
               "\" left out of physics: mesh colliders cannot be part of a rigid body");
    return park();
  }
  Pose relative = PoseOf(object, rigidbody->gameObject());
  if (!shapes_.Build(e, relative.scale)) return park();
  e.pose = relative;
  e.place = Place::Member;
  e.body = body;
  body->colliders.push_back(&e);
  moves_.WatchMember(object, e);
  body->partsStale = staleBodies_ = true;
  MarkDirty(*body);
}

void PhysicsWorld::AddOwnObject(ColliderEntry& e, bool trigger) {
  moves_.Watch(*e.collider->gameObject(), e);
  e.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *e.object;
  object.setCollisionShape(e.shape);
  object.setWorldTransform(detail::VolumeFrame(e.pose, e.collider->center()));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (e.mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // seam smoothing
  object.setCollisionFlags(flags);
  object.setUserPointer(&e);
  object.setUserIndex(trigger ? detail::kTagTrigger : detail::kTagStaticCollider);
  world_->addCollisionObject(&object, trigger ? kGroupTrigger : kGroupStatic,
                             trigger ? detail::kMaskTrigger : detail::kMaskStatic);
  // Asleep, so the per-step bounding-box pass skips it; FollowObjects updates it when it moves.
  object.forceActivationState(ISLAND_SLEEPING);
  e.place = trigger ? Place::Trigger : Place::Static;
  (trigger ? volumes_ : statics_).push_back(&e);
}

void PhysicsWorld::MarkDirty(BodyEntry& b) {
  if (b.shapeDirty) return;
  b.shapeDirty = true;
  dirtyBodies_.push_back(&b);
}

void PhysicsWorld::RebuildShape(BodyEntry& b) {
  b.shapeDirty = false;
  std::vector<ColliderEntry*> members;
  for (ColliderEntry* e : b.colliders)
    if (e->place == Place::Member) members.push_back(e);
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  if (members.size() == 1 &&
      MemberFrame(b, *members[0], members[0]->pose) == btTransform::getIdentity()) {
    shape = members[0]->shape;
    members[0]->childIndex = -1;
  } else if (!members.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
      members[i]->childIndex = static_cast<int>(i);
      compound->addChildShape(MemberFrame(b, *members[i], members[i]->pose), members[i]->shape);
    }
    shape = compound.get();
  }
  bool wasIn = b.inWorld;
  if (wasIn) RemoveFromWorld(b);  // drops contact pairs made with the old shape
  b.body->setCollisionShape(shape ? shape : &emptyShape_);
  b.shape = shape;
  b.compound = std::move(compound);
  // A fast body sweeps a ball through each step, so that it does not sink deep into thin
  // ground (whose contact normals would then throw it sideways). Bullet sweeps single convex
  // shapes only, not compounds. Settings made by others (the vehicle layer) are kept.
  if (b.body->getCcdMotionThreshold() == b.sweepThreshold) {
    float thinnest = 0;
    if (shape) {
      btVector3 low, high;
      shape->getAabb(btTransform::getIdentity(), low, high);
      btVector3 size = high - low;
      thinnest = std::min(size.x(), std::min(size.y(), size.z()));
    }
    b.sweepThreshold = 0.15f * thinnest;
    b.body->setCcdMotionThreshold(b.sweepThreshold);
    b.body->setCcdSweptSphereRadius(0.4f * thinnest);
  }
  ApplyMass(b);
  if (wasIn) AddToWorld(b);
}

}  // namespace engine
