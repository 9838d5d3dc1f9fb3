#pragma once
// Which physics entries the engine's move reports concern. Every scene object whose pose an
// entry depends on is watched: the objects of static colliders and trigger volumes, of rigid
// bodies and of the colliders that make up a body. The engine then reports each move of such an
// object or of one of its ancestors, and a step looks only at what those reports reach:
//   - a static collider or trigger volume below a moved object is put on the follow list;
//   - a body below a moved object gets `poseStale` (its object's world pose may have changed);
//   - a body collider whose place within its body may have changed (a moved object between
//     the collider and the body's object, or the collider's own) gets its body `partsStale`.
//     A move at or above the body's object changes that place only through the body's world
//     scale, which the body checks whenever it reads its pose again.
// A body's write-back reports its own object at every step; when the walk below it finds
// nothing to mark, that is remembered until what is watched, where it hangs or which bodies are
// in the world changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsEntries.h"

namespace engine {
class SceneObject;
}

namespace engine::detail {

class MoveTracker {
 public:
  // Whose reports these are: the game's; those made up to and by the write-back of a step
  // (taken after its kinematic bodies have read their poses again); or poses left to be placed
  // when read, which the bodies below read at the next step (nothing has moved yet, so static
  // colliders and trigger volumes are not marked).
  enum class Pass { Game, AfterWriteBack, Deferred };

  // Watches `object` for the entry (a static collider or trigger volume with Watch, a body
  // collider with WatchMember) until the matching Unwatch.
  void Watch(SceneObject& object, BodyEntry& body);
  void Watch(SceneObject& object, ColliderEntry& follower);
  void WatchMember(SceneObject& object, ColliderEntry& member);
  void Unwatch(SceneObject& object, BodyEntry& body);
  void Unwatch(SceneObject& object, ColliderEntry& collider);

  // Moves the objects reported moved (or deferred) since the last take into `out`.
  static void Take(std::vector<SceneObject*>& out);
  static void TakeDeferred(std::vector<SceneObject*>& out);
  // Marks what the reports of `objects` concern; true when it made a body stale. In the
  // AfterWriteBack pass a body written back in step `step` is not stale by its own object's
  // report (its lastPose was read after the write), nor is a kinematic body in the world (it
  // has just read its pose again).
  bool Mark(const std::vector<SceneObject*>& objects, Pass pass, uint64_t step);

  // A body joined or left the world (a body that changes kind leaves and joins again).
  void BodiesChanged() { ++layout_; }
  // Whether a written-back body's finding nothing below it is remembered (on by default).
  void setRemember(bool remember) { remember_ = remember; }

  // Static colliders and trigger volumes to follow (each has `moved` set).
  std::vector<ColliderEntry*>& followers() { return followers_; }
  void Forget(ColliderEntry& collider);

 private:
  struct Member {
    ColliderEntry* collider;
    BodyEntry* body;  // the body it is part of, for as long as it is
  };
  struct Watchers {
    const SceneObject* object = nullptr;
    BodyEntry* soleBody = nullptr;  // the body of this object, when it has exactly one
    // Written back, that body found nothing to mark below it while the layout and the watched
    // parent changes had these counts (so it finds nothing until either changes).
    uint64_t quietLayout = UINT64_MAX;
    uint64_t quietParents = 0;
    std::vector<BodyEntry*> bodies;
    std::vector<Member> members;
    std::vector<ColliderEntry*> followers;  // Static and Trigger
    bool empty() const { return bodies.empty() && members.empty() && followers.empty(); }
  };
  Watchers* WrittenBack(const SceneObject& object, uint64_t step);
  Watchers& Add(SceneObject& object);
  Watchers* Find(const SceneObject& object);
  void Drop(const SceneObject& object);
  void MarkBelow(const SceneObject& object, const SceneObject& moved, Pass pass, uint64_t step);
  bool Above(const BodyEntry* body) const;

  std::vector<std::unique_ptr<Watchers>> watchers_;  // by the object's slot index
  std::vector<ColliderEntry*> followers_;
  std::vector<const BodyEntry*> above_;  // bodies whose objects the current walk went through
  bool markedBody_ = false;
  uint64_t found_ = 0;   // stale marks made and followers met, ever
  uint64_t layout_ = 0;  // changes of what is watched where, and of the bodies in the world
  bool remember_ = true;
};

}  // namespace engine::detail
