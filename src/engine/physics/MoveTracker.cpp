/*
 * Keeps, per scene object slot, the bodies, member colliders and follower colliders that depend on
 * that object's pose, and turns lists of moved objects into stale marks on them. Watch,
 * WatchMember and Unwatch maintain these lists and tell the current World which poses to watch.
 * Take and TakeDeferred fetch objects from that World, and Mark walks down the hierarchy from each
 * object it is given. Each registration change bumps layout_, which voids the remembered empty
 * walks.
 */
#include "engine/physics/MoveTracker.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/engine/SceneObject.h"

namespace engine::detail {

namespace {
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

MoveTracker::Watchers& MoveTracker::Add(SceneObject& object) {
  if (World* world = World::Current()) world->WatchPose(object);
  ++layout_;
  const uint32_t slot = object.slotIndex();
  // Slot 7 in a list of 3 grows it to 8. Watchers are held by pointer, so references to them
  // survive the growth.
  if (slot >= watchers_.size()) watchers_.resize(slot + 1);
  std::unique_ptr<Watchers>& here = watchers_[slot];
  // An entry left by another object in this slot is replaced whole, so its watchers never pass to
  // the new one.
  if (!here || here->object != &object) {
    here = std::make_unique<Watchers>();
    here->object = &object;
  }
  return *here;
}

MoveTracker::Watchers* MoveTracker::Find(const SceneObject& object) {
  const uint32_t slot = object.slotIndex();
  Watchers* here = slot < watchers_.size() ? watchers_[slot].get() : nullptr;
  return here && here->object == &object ? here : nullptr;
}

// After the entry has left the object's lists.
void MoveTracker::Drop(const SceneObject& object) {
  // Indexes without a check, so call it only after Find succeeded for this object. The caller's
  // Watchers pointer may dangle afterwards.
  std::unique_ptr<Watchers>& here = watchers_[object.slotIndex()];
  if (here->empty()) here.reset();
}

void MoveTracker::Watch(SceneObject& object, BodyEntry& body) {
  Watchers& here = Add(object);
  here.bodies.push_back(&body);
  // Set only while exactly one body is here; a second one clears it, and Unwatch restores it when
  // one remains.
  here.soleBody = here.bodies.size() == 1 ? &body : nullptr;
}

void MoveTracker::Watch(SceneObject& object, ColliderEntry& follower) {
  Add(object).followers.push_back(&follower);
}

void MoveTracker::WatchMember(SceneObject& object, ColliderEntry& member) {
  // The body is recorded now, so member.body must be set before this call.
  Add(object).members.push_back({&member, member.body});
}

void MoveTracker::Unwatch(SceneObject& object, BodyEntry& body) {
  if (World* world = World::Current()) world->UnwatchPose(object);
  ++layout_;
  if (Watchers* here = Find(object)) {
    Erase(here->bodies, &body);
    here->soleBody = here->bodies.size() == 1 ? here->bodies[0] : nullptr;
    Drop(object);
  }
}

// Undoes both the follower and the member registration, as it searches both lists.
void MoveTracker::Unwatch(SceneObject& object, ColliderEntry& collider) {
  if (World* world = World::Current()) world->UnwatchPose(object);
  ++layout_;
  if (Watchers* here = Find(object)) {
    Erase(here->followers, &collider);
    auto& members = here->members;
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const Member& m) { return m.collider == &collider; }),
                  members.end());
    Drop(object);
  }
}

void MoveTracker::Take(std::vector<SceneObject*>& out) {
  if (World* world = World::Current()) {
    world->TakeMovedObjects(out);
  } else {
    out.clear();
  }
}

void MoveTracker::TakeDeferred(std::vector<SceneObject*>& out) {
  if (World* world = World::Current()) {
    world->TakeDeferredObjects(out);
  } else {
    out.clear();
  }
}

// A body's own write-back mostly finds nothing to mark below it (its members, a kinematic part
// it carries): that is remembered until something watched is added, removed or re-parented or
// a body changes kind, and the walk is then skipped.
bool MoveTracker::Mark(const std::vector<SceneObject*>& objects, Pass pass, uint64_t step) {
  markedBody_ = false;
  const World* world = World::Current();
  const uint64_t parents = world ? world->watchedParentChanges() : 0;
  for (SceneObject* object : objects) {
    if (object->isDestroyed()) continue;
    Watchers* written =
        remember_ && pass == Pass::AfterWriteBack ? WrittenBack(*object, step) : nullptr;
    if (written && written->quietLayout == layout_ && written->quietParents == parents) continue;
    const uint64_t found = found_;
    MarkBelow(*object, *object, pass, step);
    // An unchanged count means the walk met nothing to mark, so it can be skipped while both
    // stamps still match.
    if (written && found_ == found) {
      written->quietLayout = layout_;
      written->quietParents = parents;
    }
  }
  // True only when a body was marked; queued followers alone leave it false.
  return markedBody_;
}

// The watchers of `object` when it is the object of one body, written back in `step`.
MoveTracker::Watchers* MoveTracker::WrittenBack(const SceneObject& object, uint64_t step) {
  Watchers* here = Find(object);
  return here && here->soleBody && here->soleBody->writtenStep == step ? here : nullptr;
}

void MoveTracker::Forget(ColliderEntry& collider) {
  if (collider.moved) Erase(followers_, &collider);
  collider.moved = false;
}

bool MoveTracker::Above(const BodyEntry* body) const {
  return std::find(above_.begin(), above_.end(), body) != above_.end();
}

void MoveTracker::MarkBelow(const SceneObject& object, const SceneObject& moved, Pass pass,
                            uint64_t step) {
  const Transform& t = object.transform();
  if (t.watchedBelow() == 0) return;
  const size_t depth = above_.size();
  if (t.watchedHere() != 0) {
    if (Watchers* here = Find(object)) {
      for (BodyEntry* b : here->bodies) {
        // Pushed before the skips below, so members further down still see a skipped body as above
        // them.
        above_.push_back(b);
        if (pass == Pass::AfterWriteBack) {
          if (&object == &moved && b == here->soleBody && b->writtenStep == step) continue;
          if (b->inWorld && b->body->isKinematicObject()) continue;
        }
        b->poseStale = true;
        markedBody_ = true;
        ++found_;
      }
      for (const Member& m : here->members) {
        // A member beneath its own body moved along with it, so the body's parts stay valid.
        if (Above(m.body)) continue;
        m.body->partsStale = true;
        markedBody_ = true;
        ++found_;
      }
      for (ColliderEntry* e : here->followers) {
        if (pass == Pass::Deferred) break;
        // Counted even if already queued; otherwise the walk would be remembered as empty and
        // later moves would miss this follower.
        ++found_;
        if (e->moved) continue;
        e->moved = true;
        followers_.push_back(e);
      }
    }
  }
  // The count below includes this object: 2 here and 2 below means no child needs a visit, 2 and 3
  // means one does.
  if (t.watchedBelow() != t.watchedHere())
    for (const SceneObject* child : object.children()) MarkBelow(*child, moved, pass, step);
  // Drops the bodies pushed here, so siblings do not take them for ancestors.
  above_.resize(depth);
}

}  // namespace engine::detail
