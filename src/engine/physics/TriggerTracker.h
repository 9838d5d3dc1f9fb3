#pragma once
// Finds which solid colliders of rigid bodies overlap which trigger volumes after a step, and
// reports the pairs that did not overlap after the previous step. Candidates come from the
// broadphase pair cache (the filters already skip static objects and other triggers); each
// candidate gets an exact test per compound child.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsEntries.h"
#include "platform/engine/Ref.h"

namespace engine::detail {

class TriggerTracker {
 public:
  struct Enter {
    Ref<Collider> trigger;
    uint32_t triggerSerial = 0;
    Ref<Collider> other;
    uint32_t otherSerial = 0;
  };

  // The new overlaps of this step, ordered by (trigger, collider) join order.
  const std::vector<Enter>& Update(btCollisionWorld& world);
  uint64_t pairTests() const { return pairTests_; }

 private:
  struct Overlap {
    uint64_t key;
    ColliderEntry* trigger;
    ColliderEntry* other;
    bool operator<(const Overlap& o) const { return key < o.key; }
  };

  void TestPair(btCollisionWorld& world, ColliderEntry& trigger, BodyEntry& body);

  std::vector<uint64_t> previous_;  // sorted keys of the last step's overlaps
  std::vector<Overlap> current_;
  std::vector<ColliderEntry*> touched_;
  std::vector<Enter> enters_;
  uint64_t pairTests_ = 0;
};

}  // namespace engine::detail
