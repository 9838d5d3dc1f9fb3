#pragma once
// A node of a scene: name, tag, active flag, ordered children, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // Own flag and every ancestor's; destroyed objects are never active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  SceneObject* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;
  const std::vector<SceneObject*>& children() const { return children_; }
  // A direct child by name, or a descendant by a "a/b/c" path; skips destroyed objects.
  SceneObject* FindChild(std::string_view nameOrPath) const;
  // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  // Path from the scene root, "Root/Child/Leaf".
  std::string path() const;

  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    return out;
  }
  // Depth-first over this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : children_) child->CollectComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  SceneObject() : transform_(*this) {}
  // The component as a T, or null. A final class has no subclasses, so its exact type says it
  // all: one type comparison instead of a walk through the class tree (these lookups run every
  // frame). Types whose names hash differently differ, so most components are passed over on
  // the hash taken when they were attached, without comparing the names.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
      static const std::size_t hash = typeid(T).hash_code();
      return c->typeHash_ == hash && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
};

// Creates an empty object: under parent when given, else at the root of the scene being built
// (during a scene or prefab build) or of the active scene.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
// Marks the object (with its subtree) or the component dead at once; frees it at frame end.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Moves the object's root into the persistent scene, which survives scene changes.
void KeepAcrossScenes(SceneObject* object);
// First live object with that name, depth-first over the loaded scenes (persistent one last).
SceneObject* FindObject(std::string_view name, bool includeInactive = false);
// First live object with that tag that is active in the hierarchy.
SceneObject* FindObjectWithTag(std::string_view tag);
std::vector<SceneObject*> AllObjects(bool includeInactive = false);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (auto* o : AllObjects(includeInactive))
    for (auto* t : o->GetComponents<T>()) out.push_back(t);
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
