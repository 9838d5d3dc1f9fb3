#pragma once
// Lists of the enabled, active render components of each kind, kept by their OnEnable and
// OnDisable so the renderer never walks the hierarchy. Removal swaps with the last entry.
#include <vector>

#include "platform/engine/Render.h"

namespace engine {

class RenderLists {
 public:
  template <class T>
  static void Add(std::vector<T*>& list, T& item) {
    if (item.activeIndex_ >= 0) return;
    item.activeIndex_ = static_cast<int>(list.size());
    list.push_back(&item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T& item) {
    int i = item.activeIndex_;
    if (i < 0) return;
    T* last = list.back();
    list[i] = last;
    last->activeIndex_ = i;
    list.pop_back();
    item.activeIndex_ = -1;
  }
};

}  // namespace engine
