/*
 * Keeps the tree of scene objects and offers the global functions that search it. An object is
 * listed either among its parent's children or among its scene's roots, and SetParent moves it
 * between these lists while the current world is told of the change. The searches all go through
 * VisitAll, which walks each loaded scene depth first from its roots and can stop at the first
 * match. Creating, destroying and keeping objects is passed on to the world.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <functional>

#include "engine/core/World.h"

namespace engine {

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || isDestroyed()) return;
  activeSelf_ = active;
  if (World* w = World::Current()) w->OnActiveChanged(*this);
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// Goes down one level for each part of the path, so "Body/Wheel" finds Wheel under Body. Each step
// takes the first child that matches and does not come back to try another of the same name. An
// empty path gives null.
SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
  const SceneObject* node = this;
  while (!nameOrPath.empty()) {
    size_t slash = nameOrPath.find('/');
    std::string_view part = nameOrPath.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* c : node->children_)
      if (!c->isDestroyed() && c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    node = next;
    nameOrPath =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  }
  return node == this ? nullptr : const_cast<SceneObject*>(node);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_ || isDestroyed()) return;
  // Walks up from the new parent; meeting this object on the way means the parent lies in its own
  // subtree.
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose is read while the old parent is still linked; it could not be recovered after
  // the move.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();
  if (World* w = World::Current()) {
    w->NoteHierarchyChanged();
    // Called before any list changes, so the world still sees the object under its old parent.
    w->OnParentChanging(*this, parent);
  }
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  } else if (scene_) {
    auto& r = scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
  }
  parent_ = parent;
  // An object taken off its parent stays in its scene and becomes a root there.
  Scene* newScene = parent ? parent->scene_ : scene_;
  if (parent) {
    parent->children_.push_back(this);
  } else if (newScene) {
    newScene->roots_.push_back(this);
  }
  if (newScene != scene_) {
    // The whole subtree changes scene with the object, as each descendant holds its own scene
    // pointer.
    std::function<void(SceneObject&)> move = [&](SceneObject& o) {
      o.scene_ = newScene;
      for (auto* c : o.children_) move(*c);
    };
    move(*this);
  }
  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1.0f);
    // Dividing by the parent's scale keeps the world size: 2 under a parent of 4 gives a local
    // scale of 0.5. The lower limit keeps a parent scale of 0 from dividing by zero.
    transform_.setLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
  }
  // The new parent may be active where the old one was not, or the other way round, so the active
  // state is worked out again even though activeSelf_ is unchanged.
  if (World* w = World::Current()) w->OnActiveChanged(*this);
}

int SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Works among a parent's children only; a root keeps its place.
void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The object is already out of the list, so the index counts the others: moving a to 2 in a, b,
  // c gives b, c, a. Larger values mean the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and type hash are set before the world hears of the component, so its handler can use
  // both. The hash is that of the object's actual class, not of Component.
  raw->owner_ = this;
  raw->typeHash_ = typeid(*raw).hash_code();
  components_.push_back(std::move(component));
  if (World* w = World::Current()) w->OnComponentAttached(*raw);
}

// ---- free functions ----

SceneObject* CreateObject(std::string name, SceneObject* parent) {
  // Needs a current world, unlike Destroy and KeepAcrossScenes, which do nothing without one.
  return World::Current()->CreateObject(std::move(name), parent);
}

void Destroy(SceneObject* object) {
  if (World* w = World::Current()) w->Destroy(object);
}

void Destroy(Component* component) {
  if (World* w = World::Current()) w->Destroy(component);
}

void KeepAcrossScenes(SceneObject* object) {
  if (World* w = World::Current()) w->KeepAcrossScenes(object);
}

namespace {
// Visits an object before its children and returns true as soon as visit does, which ends the
// walk. A destroyed object, or an inactive one when those are left out, hides its whole subtree.
template <class Visit>
bool VisitDepthFirst(SceneObject& o, bool includeInactive, Visit& visit) {
  if (o.isDestroyed() || (!includeInactive && !o.activeInHierarchy())) return false;
  if (visit(o)) return true;
  for (auto* c : o.children())
    if (VisitDepthFirst(*c, includeInactive, visit)) return true;
  return false;
}

template <class Visit>
void VisitAll(bool includeInactive, Visit visit) {
  World* w = World::Current();
  if (!w) return;
  // The flag outlives a single scene: after a match the remaining roots and scenes are passed over
  // without a visit.
  bool done = false;
  w->ForEachLoadedScene([&](Scene& scene) {
    for (auto* root : scene.roots())
      if (!done && VisitDepthFirst(*root, includeInactive, visit)) done = true;
  });
}
}  // namespace

// With several objects of one name, the first in walk order is returned.
SceneObject* FindObject(std::string_view name, bool includeInactive) {
  SceneObject* found = nullptr;
  VisitAll(includeInactive, [&](SceneObject& o) {
    if (o.name() != name) return false;
    found = &o;
    return true;
  });
  return found;
}

SceneObject* FindObjectWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  VisitAll(false, [&](SceneObject& o) {
    if (!o.CompareTag(tag)) return false;
    found = &o;
    return true;
  });
  return found;
}

std::vector<SceneObject*> AllObjects(bool includeInactive) {
  std::vector<SceneObject*> out;
  VisitAll(includeInactive, [&](SceneObject& o) {
    out.push_back(&o);
    // Returning false keeps the walk going, so every object reached is collected, parents before
    // their children.
    return false;
  });
  return out;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (auto* r : roots_)
    if (!r->isDestroyed() && r->name() == name) return r;
  return nullptr;
}

}  // namespace engine
