#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CollisionGroups.h"
#include "platform/engine/SceneObject.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::Pose;
using detail::PoseIn;
using detail::PoseOf;
using detail::ToBt;
using detail::ToQuat;
using detail::ToVec3;

namespace {

constexpr float kDefaultGravity = -9.81f;

// Trigger volumes get no narrowphase inside the step: the trigger pass tests them exactly.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (a->getUserIndex() == detail::kTagTrigger || b->getUserIndex() == detail::kTagTrigger)
      return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// Nearest hit, skipping trigger volumes on request, remembering the compound child hit.
class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, bool hitTriggers)
      : ClosestRayResultCallback(from, to), hitTriggers_(hitTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers_ || object->getUserIndex() != detail::kTagTrigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
  int childIndex = -1;

 private:
  bool hitTriggers_;
};

Collider* ColliderHit(const btCollisionObject* object, int childIndex) {
  switch (object->getUserIndex()) {
    case detail::kTagStaticCollider:
    case detail::kTagTrigger:
      return static_cast<ColliderEntry*>(object->getUserPointer())->collider;
    case detail::kTagBody: {
      auto* body = static_cast<BodyEntry*>(object->getUserPointer());
      const btCollisionShape* part = body->shape;
      if (body->compound) {
        if (childIndex < 0 || childIndex >= body->compound->getNumChildShapes()) return nullptr;
        part = body->compound->getChildShape(childIndex);
      }
      auto* entry = part ? static_cast<ColliderEntry*>(part->getUserPointer()) : nullptr;
      return entry ? entry->collider : nullptr;
    }
    default:
      return nullptr;  // an object of the vehicle layer or another user of the world
  }
}

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (about 4 MB,
// every page written when the pool is made); a level keeps a few dozen at most. Past the pool
// Bullet allocates as needed, so the size changes only memory, never a result.
std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(MakeConfiguration()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
  world_->setGravity(btVector3(0, kDefaultGravity, 0));
  // Static objects keep their bounding boxes; the ones that move are updated one by one.
  world_->setForceUpdateAllAabbs(false);
  gContactAddedCallback = detail::AdjustSeamContact;  // Bullet's one hook; always this function
  if (World::Current()) {
    for (Rigidbody* rigidbody : FindObjectsOfType<Rigidbody>())
      if (rigidbody->isActiveAndEnabled()) AddBody(*rigidbody);
    for (Collider* collider : FindObjectsOfType<Collider>())
      if (collider->isActiveAndEnabled()) AddCollider(*collider);
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Components are gone by now (the engine world frees its objects before its systems).
  for (ColliderEntry* e : statics_) world_->removeCollisionObject(e->object.get());
  for (ColliderEntry* e : volumes_) world_->removeCollisionObject(e->object.get());
  for (BodyEntry* b : activeBodies_) world_->removeRigidBody(b->body.get());
}

PhysicsWorld* PhysicsWorld::Find() {
  World* world = World::Current();
  return world ? world->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::AddAction(btActionInterface* action) {
  world_->addAction(action);
}
void PhysicsWorld::RemoveAction(btActionInterface* action) {
  world_->removeAction(action);
}

Vec3 PhysicsWorld::gravity() const {
  return ToVec3(world_->getGravity());
}
void PhysicsWorld::setGravity(const Vec3& gravity) {
  world_->setGravity(ToBt(gravity));
}

PhysicsWorld::Counters PhysicsWorld::counters() const {
  Counters c = counters_;
  c.triggerPairTests = triggers_.pairTests();
  return c;
}

btRigidBody* PhysicsWorld::BodyOf(Rigidbody& rigidbody) {
  return rigidbody.entry_ ? rigidbody.entry_->body.get() : nullptr;
}

PhysicsExtension* PhysicsExtension::Find() {
  return PhysicsWorld::Find();
}

btRigidBody* PhysicsExtension::BodyOf(Rigidbody& rigidbody) {
  return PhysicsWorld::BodyOf(rigidbody);
}

btCollisionObject* PhysicsWorld::ObjectOf(Collider& collider) {
  return collider.entry_ ? collider.entry_->object.get() : nullptr;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, TriggerHits triggers) {
  Flush();
  float length = glm::length(direction);
  float distance = std::min(maxDistance, Physics::kMaxRayLength);
  if (!(length > 1e-12f) || !std::isfinite(length) || !(distance > 0)) return false;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction * (distance / length));
  RayCallback callback(from, to, triggers == TriggerHits::Hit);
  world_->rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  hit.point = ToVec3(callback.m_hitPointWorld);
  hit.normal = glm::normalize(ToVec3(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * distance;
  hit.collider = ColliderHit(callback.m_collisionObject, callback.childIndex);
  return true;
}

// ---- the step ----

void PhysicsWorld::OnFixedStep(float dt) {
  Flush();
  CollectMoved();
  FollowMoved(false);
  CollectDeferred();
  SyncBodies();
  Flush();  // colliders whose scale changed and bodies whose parts moved are rebuilt
  world_->stepSimulation(dt, 0, dt);
  ++counters_.steps;
  WriteBack();
  FollowCarried();
  DeliverEnters();
}

// Bodies below a pose left to be placed when read read it at this step, which places it.
void PhysicsWorld::CollectDeferred() {
  detail::MoveTracker::TakeDeferred(movedObjects_);
  if (movedObjects_.empty()) return;
  if (moves_.Mark(movedObjects_, detail::MoveTracker::Pass::Deferred, counters_.steps))
    staleBodies_ = true;
}

void PhysicsWorld::CollectMoved() {
  detail::MoveTracker::Take(movedObjects_);
  if (moves_.Mark(movedObjects_, detail::MoveTracker::Pass::Game, counters_.steps))
    staleBodies_ = true;
}

// In join order, whatever order the moves came in.
void PhysicsWorld::FollowMoved(bool ridersOnly) {
  std::vector<ColliderEntry*>& moved = moves_.followers();
  if (moved.empty()) return;
  std::sort(moved.begin(), moved.end(),
            [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
  size_t kept = 0;
  for (size_t i = 0; i < moved.size(); ++i) {
    ColliderEntry* e = moved[i];
    if (ridersOnly && !e->body) {
      moved[kept++] = e;  // follows at the start of the next step
      continue;
    }
    e->moved = false;
    ++counters_.followChecks;
    Pose pose = PoseOf(*e->collider->gameObject());
    if (pose == e->pose) continue;
    if (pose.scale != e->shapeScale) {
      Queue(*e);
      continue;
    }
    e->pose = pose;
    e->object->setWorldTransform(detail::VolumeFrame(pose, e->collider->center()));
    world_->updateSingleAabb(e->object.get());
    ++counters_.followedMoves;
  }
  moved.resize(kept);
}

// Only bodies that the move reports made stale are looked at; for any other one the pose and
// the members' places read now would equal the ones kept, so nothing would change.
void PhysicsWorld::SyncBodies() {
  if (!staleBodies_ && !checkEverything_) return;
  staleBodies_ = false;
  for (BodyEntry* b : activeBodies_) {
    if (!b->poseStale && !b->partsStale && !checkEverything_) continue;
    ++counters_.bodyChecks;
    btRigidBody& body = *b->body;
    SceneObject& object = *b->rigidbody->gameObject();
    bool partsStale = b->partsStale || checkEverything_;
    Pose pose = b->lastPose;  // unchanged since it was read (its very numbers)
    if (b->poseStale || checkEverything_) {
      pose = PoseOf(object);
      if (pose != b->lastPose) {
        btTransform frame = BodyFrame(*b, pose);
        body.setWorldTransform(frame);
        if (!body.isKinematicObject()) {
          // The game moved a dynamic body's object: the body goes there, keeping its velocity.
          body.setInterpolationWorldTransform(frame);
          body.activate(true);
          ++counters_.teleports;
        }
      }
      Keep(*b, pose, detail::Finite(pose));
      partsStale |= b->partsStale;
    }
    if (!partsStale) continue;
    // Colliders on children that moved within the body.
    bool moved = false;
    bool finite = true;
    for (ColliderEntry* e : b->colliders) {
      if (e->place != Place::Member) continue;
      Pose relative = PoseIn(*e->collider->gameObject(), &object, pose.scale);
      if (relative == e->pose) continue;
      if (relative.scale != e->shapeScale) {
        Queue(*e);  // placed again, which marks the body stale
        continue;
      }
      e->pose = relative;
      finite &= detail::Finite(relative);
      if (!b->compound) {
        MarkDirty(*b);  // a lone shape that moves off the body's frame needs a compound
        continue;
      }
      b->compound->updateChildTransform(e->childIndex, MemberFrame(*b, *e, relative), false);
      moved = true;
    }
    b->partsStale = !finite;
    if (!finite) staleBodies_ = true;
    if (moved) b->compound->recalculateLocalAabb();
  }
}

// The pose just read becomes the one kept (its numbers, even when it compares equal to the old
// one: only comparisons and its scale use it). A changed world scale changes the members'
// places in the body. A pose that is not finite may not compare equal to itself read again (a
// NaN never does), so it is read again at every step, as every pose was.
void PhysicsWorld::Keep(BodyEntry& b, const Pose& pose, bool finite) {
  if (pose.scale != b.lastPose.scale) b.partsStale = staleBodies_ = true;
  b.lastPose = pose;
  b.poseStale = !finite;
  if (!finite) staleBodies_ = true;
}

void PhysicsWorld::WriteBack() {
  for (BodyEntry* b : activeBodies_) {
    if (b->body->isKinematicObject()) continue;
    const btTransform& frame = b->body->getWorldTransform();
    Quat rotation = ToQuat(frame.getRotation());
    Vec3 position = ToVec3(frame.getOrigin()) - rotation * b->rigidbody->centerOfMass();
    SceneObject& object = *b->rigidbody->gameObject();
    Transform& transform = object.transform();
    transform.setPosition(position);
    transform.setRotation(rotation);
    // A root object's world pose is its local one: equal to what PoseOf reads (the scale to
    // the bit; position and rotation up to the sign of a zero, which compares equal).
    Pose pose{transform.localPosition(), transform.localRotation(), transform.localScale()};
    bool finite = !object.parent() && detail::Finite(pose);
    if (!finite) {
      pose = PoseOf(object);
      finite = detail::Finite(pose);
    }
    Keep(*b, pose, finite);
    b->writtenStep = counters_.steps;
  }
}

// After the write-back: kinematic bodies and trigger volumes carried by moved objects catch up,
// so this step's trigger pass sees everything where the scene has it. The reports up to here
// are taken first: the kinematic bodies read their poses after them.
void PhysicsWorld::FollowCarried() {
  detail::MoveTracker::Take(writtenMoves_);
  for (BodyEntry* b : activeBodies_) {
    if (!b->body->isKinematicObject()) continue;
    Pose pose = PoseOf(*b->rigidbody->gameObject());
    bool moved = pose != b->lastPose;
    Keep(*b, pose, detail::Finite(pose));
    if (!moved) continue;
    b->body->setWorldTransform(BodyFrame(*b, pose));
    world_->updateSingleAabb(b->body.get());
  }
  if (moves_.Mark(writtenMoves_, detail::MoveTracker::Pass::AfterWriteBack, counters_.steps))
    staleBodies_ = true;
  CollectMoved();
  FollowMoved(true);
}

void PhysicsWorld::DeliverEnters() {
  const auto& found = triggers_.Update(*world_);
  if (found.empty()) return;
  World* world = World::Current();
  if (!world) return;
  auto enters = found;  // the callbacks below may change the world
  for (const auto& enter : enters) {
    auto live = [&] {
      Collider* trigger = enter.trigger.get();
      Collider* other = enter.other.get();
      return trigger && other && trigger->entry_ && other->entry_ &&
             trigger->entry_->serial == enter.triggerSerial &&
             other->entry_->serial == enter.otherSerial;
    };
    if (!live()) continue;
    Collider& trigger = *enter.trigger;
    Collider& other = *enter.other;
    SceneObject* otherObject = other.gameObject();
    world->SendTriggerEnter(*otherObject, trigger);
    if (!live()) continue;
    if (Rigidbody* rigidbody = other.attachedRigidbody();
        rigidbody && rigidbody->gameObject() != otherObject) {
      world->SendTriggerEnter(*rigidbody->gameObject(), trigger);
      if (!live()) continue;
    }
    world->SendTriggerEnter(*trigger.gameObject(), other);
  }
}

// ---- body settings ----

btTransform PhysicsWorld::BodyFrame(const BodyEntry& body, const Pose& objectPose) const {
  return ToBt(objectPose.position + objectPose.rotation * body.rigidbody->centerOfMass(),
              objectPose.rotation);
}

btTransform PhysicsWorld::MemberFrame(const BodyEntry& body, const ColliderEntry& member,
                                      const Pose& relative) const {
  btTransform frame = detail::VolumeFrame(relative, member.collider->center());
  frame.setOrigin(frame.getOrigin() - ToBt(body.rigidbody->centerOfMass()));
  return frame;
}

void PhysicsWorld::ApplyKinematic(BodyEntry& b) {
  btRigidBody& body = *b.body;
  bool kinematic = b.rigidbody->isKinematic();
  bool wasIn = b.inWorld;
  if (wasIn) RemoveFromWorld(b);  // the filter group and Bullet's body lists depend on it
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  // Held or released where the object is, at rest.
  Pose pose = PoseOf(*b.rigidbody->gameObject());
  btTransform frame = BodyFrame(b, pose);
  body.setWorldTransform(frame);
  body.setInterpolationWorldTransform(frame);
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();
  b.lastPose = pose;
  b.poseStale = b.partsStale = staleBodies_ = true;
  body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);
  ApplyMass(b);
  ApplyGravity(b);
  if (wasIn) AddToWorld(b);
}

void PhysicsWorld::ApplyMass(BodyEntry& b) {
  btRigidBody& body = *b.body;
  if (body.isKinematicObject()) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    float mass = b.rigidbody->mass();
    btVector3 inertia(0, 0, 0);
    if (b.shape) {
      b.shape->calculateLocalInertia(mass, inertia);
    } else {
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of 0.5 m radius
    }
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
}

void PhysicsWorld::ApplyGravity(BodyEntry& b) {
  btRigidBody& body = *b.body;
  bool use = b.rigidbody->useGravity() && !body.isKinematicObject();
  int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(use ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(use ? world_->getGravity() : btVector3(0, 0, 0));
}

void PhysicsWorld::ApplyDamping(BodyEntry& b) {
  // Bullet scales velocities by (1 - d)^dt per step; pick d so that this is 1 / (1 + k dt).
  World* world = World::Current();
  float dt = world ? world->fixedDeltaTime() : 0.02f;
  auto bulletDamping = [dt](float rate) {
    return rate <= 0 ? 0.0f : 1.0f - std::pow(1.0f + rate * dt, -1.0f / dt);
  };
  b.body->setDamping(bulletDamping(b.rigidbody->linearDamping()),
                     bulletDamping(b.rigidbody->angularDamping()));
}

void PhysicsWorld::ApplyCenterOfMass(BodyEntry& b) {
  Pose pose = PoseOf(*b.rigidbody->gameObject());
  btTransform frame = BodyFrame(b, pose);
  b.body->setWorldTransform(frame);
  b.body->setInterpolationWorldTransform(frame);
  b.lastPose = pose;
  b.poseStale = b.partsStale = staleBodies_ = true;
  MarkDirty(b);  // the children sit at other offsets from the centre of mass
}

}  // namespace engine
