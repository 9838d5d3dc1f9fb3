#pragma once
// Scenes: registered builders loaded by name, replacing the loaded ones, in the background and
// then switched to, or added on top. Objects kept across scenes live in the persistent scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class SceneObject;

class Scene {
 public:
  const std::string& name() const { return name_; }
  const std::vector<SceneObject*>& roots() const { return roots_; }
  bool isPersistent() const { return persistent_; }
  SceneObject* FindRoot(std::string_view name) const;

 private:
  friend class World;
  friend class SceneObject;
  std::string name_;
  std::vector<SceneObject*> roots_;
  bool persistent_ = false;
  uint64_t loadId_ = 0;
};

enum class LoadMode { Single, Additive };

// Progress of a background load; the switch happens once it is done.
struct BackgroundLoad {
  bool isDone = false;
  bool failed = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class Scenes {
 public:
  static void Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);
  // Loads at the end of the current frame. Returns false (and logs) for an unknown name.
  static bool Load(std::string name, LoadMode mode = LoadMode::Single);
  // Builds during the next frame and then replaces the loaded scenes.
  static std::shared_ptr<const BackgroundLoad> LoadInBackground(std::string name);
  static Scene* Active();
  // Loaded scenes in load order, the persistent scene last.
  static std::vector<Scene*> Loaded();
  static Scene* Persistent();
  static Scene* Find(std::string_view name);
  // Runs before every scene build (used to make sure the lasting services exist).
  static void SetBeforeLoad(std::function<void(std::string_view scene)> hook);
};

// Defers the creation moments of everything made while it lives to its end, as a scene build
// does, so values set right after AddComponent are in place before OnCreate.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

// Prefabs: builders registered by resource path, instantiated by path.
using PrefabBuilder = std::function<SceneObject*(SceneObject* parent)>;

class Prefabs {
 public:
  static void Register(std::string path, PrefabBuilder builder);
  static bool IsRegistered(std::string_view path);
};

// Builds the prefab at path under parent (or at the scene root) at the given world pose.
// Returns nullptr and logs an error for an unknown path.
SceneObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

}  // namespace engine
