#pragma once
// Weak handles to engine objects: a slot index plus a generation. A handle to a destroyed
// object (or one of an unloaded scene) resolves to nullptr and tests false.
#include <compare>
#include <cstdint>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
Object* ResolveSlot(uint32_t index, uint32_t generation);
}

// Base of everything a handle can refer to: scene objects and components.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  uint32_t slotIndex() const { return slotIndex_; }
  uint32_t slotGeneration() const { return slotGeneration_; }
  // True once Destroy has reached it, until it is freed at the end of the frame. A scene object
  // is destroyed from the first moment of its Destroy, so its components' OnDisable and
  // OnDestroy already see their object destroyed; a component is destroyed once its own
  // OnDestroy has run, so during that call it still finds itself and its siblings. Handles
  // keep resolving until its teardown is over, so OnDestroy can still clear slots that hold it.
  bool isDestroyed() const { return destroyed_; }

 private:
  friend class World;
  uint32_t slotIndex_ = 0;
  uint32_t slotGeneration_ = 0;
  bool destroyed_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      index_ = object->slotIndex();
      generation_ = object->slotGeneration();
    }
  }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(detail::ResolveSlot(index_, generation_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { index_ = generation_ = 0; }

  bool operator==(const Ref& other) const = default;
  bool operator==(const T* other) const { return get() == other; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
