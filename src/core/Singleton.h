#pragma once
// Base of the unique-and-lasting services: the first instance of T fills `Instance` and its
// scene object survives scene changes; a later one destroys its own scene object at creation.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // The shared instance, or empty. Reading it never creates one; only this base writes it.
  static inline engine::Ref<T> Instance;

 protected:
  Singleton() = default;

  // Derived types that override this call it first and stop when isDestroyed() is then true.
  void OnCreate() override {
    if (Instance && Instance.get() != this) {
      engine::Destroy(gameObject());
      return;
    }
    Instance = static_cast<T*>(this);
    engine::KeepAcrossScenes(gameObject());
  }
};
