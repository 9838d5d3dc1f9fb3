#pragma once
// The components one per-frame hook is called on, in creation order. A pass over the list may
// change it (a call enables, disables, activates or destroys components): a component taken
// out before its turn is not called, one put in after the current position is, as if the pass
// had tested each component when it came to it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class HookList {
 public:
  // `order` ranks components by creation; the list keeps them sorted by it.
  void Insert(Component* component, uint64_t order) {
    ++version_;
    if (entries_.empty() || entries_.back().order < order) {
      entries_.push_back({order, component});
      return;
    }
    entries_.insert(Find(order), {order, component});
  }
  void Remove(uint64_t order) {
    auto it = Find(order);
    if (it == entries_.end() || it->order != order) return;
    ++version_;
    entries_.erase(it);
  }

  template <class Call>
  void ForEach(Call&& call) {
    for (size_t i = 0; i < entries_.size();) {
      const uint64_t order = entries_[i].order;
      const uint64_t version = version_;
      call(*entries_[i].component);
      if (version_ == version) {
        ++i;
      } else {  // changed under the call: go on after the one just called
        i = static_cast<size_t>(
            std::upper_bound(entries_.begin(), entries_.end(), order,
                             [](uint64_t o, const Entry& e) { return o < e.order; }) -
            entries_.begin());
      }
    }
  }

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t order;
    Component* component;
  };
  std::vector<Entry>::iterator Find(uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& e, uint64_t o) { return e.order < o; });
  }

  std::vector<Entry> entries_;
  uint64_t version_ = 0;
};

}  // namespace engine
