/*
 * Turns the broadphase's candidate pairs into the list of trigger overlaps that are new since the
 * last call. Update tells trigger and body apart, TestPair runs the exact test and records a keyed
 * overlap for each touching member collider, and a merge of two sorted key lists then picks the
 * new ones. The returned vector is a reused member, so its contents last only until the next
 * Update.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/CollisionGroups.h"

namespace engine::detail {

namespace {

uint64_t Key(const ColliderEntry& trigger, const ColliderEntry& other) {
  // The trigger's serial fills the high half, so sorting by key groups overlaps by trigger:
  // serials 2 and 5 give 0x200000005.
  return (uint64_t{trigger.serial} << 32) | other.serial;
}

// Collects the body's parts (compound children or its one shape) that touch or cut into
// the trigger volume.
struct TouchingChildren final : btCollisionWorld::ContactResultCallback {
  TouchingChildren(const btCollisionObject& body, std::vector<ColliderEntry*>& out)
      : body_(body), out_(out) {
    // Bullet's closest-point tests find nothing at a zero threshold, even for deep overlaps.
    m_closestDistanceThreshold = 0.01f;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // The threshold also lets through contacts across a small gap, which are no overlap.
    if (point.getDistance() > 0) return 0;
    // The body can be on either side of the contact, so its side is found by address.
    const btCollisionObjectWrapper* side = a->getCollisionObject() == &body_ ? a : b;
    auto* entry = static_cast<ColliderEntry*>(side->getCollisionShape()->getUserPointer());
    if (entry && std::find(out_.begin(), out_.end(), entry) == out_.end()) out_.push_back(entry);
    return 0;
  }

 private:
  const btCollisionObject& body_;
  std::vector<ColliderEntry*>& out_;
};

}  // namespace

void TriggerTracker::TestPair(btCollisionWorld& world, ColliderEntry& trigger, BodyEntry& body) {
  if (trigger.body == &body || !body.shape) return;  // a body's own volumes never count
  ++pairTests_;
  touched_.clear();
  TouchingChildren callback(*body.body, touched_);
  world.contactPairTest(trigger.object.get(), body.body.get(), callback);
  for (ColliderEntry* child : touched_)
    if (child->place == ColliderEntry::Place::Member)
      current_.push_back({Key(trigger, *child), &trigger, child});
}

const std::vector<TriggerTracker::Enter>& TriggerTracker::Update(btCollisionWorld& world) {
  current_.clear();
  enters_.clear();
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (b->getUserIndex() == kTagTrigger) std::swap(a, b);
    if (a->getUserIndex() != kTagTrigger || b->getUserIndex() != kTagBody) continue;
    TestPair(world, *static_cast<ColliderEntry*>(a->getUserPointer()),
             *static_cast<BodyEntry*>(b->getUserPointer()));
  }
  std::sort(current_.begin(), current_.end());
  // Leaves one entry per key, so a pair recorded twice cannot be reported as two enters.
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                 current_.end());

  // Both lists are sorted, so one forward walk is enough: previous keys 3, 7 and current keys 3,
  // 5, 7 report only 5.
  auto old = previous_.begin();
  for (const Overlap& o : current_) {
    while (old != previous_.end() && *old < o.key) ++old;
    if (old != previous_.end() && *old == o.key) continue;
    enters_.push_back({o.trigger->collider, o.trigger->serial, o.other->collider, o.other->serial});
  }
  previous_.clear();
  // Stored in sorted order, as the next merge needs. Keeping keys instead of pointers means the
  // next comparison touches no collider that has gone since.
  for (const Overlap& o : current_) previous_.push_back(o.key);
  return enters_;
}

}  // namespace engine::detail
