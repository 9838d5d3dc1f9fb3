#pragma once
// The running world: object slots, scenes, components, routines, time and the frame loop.
// One world is current at a time; the static facades (Time, Scenes, ...) act on it.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/HookList.h"
#include "engine/core/WorldSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

namespace engine {

struct WorldOptions {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch is clamped to this much game time
};

class World {
 public:
  explicit World(Clock& clock, WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current() { return current_; }

  // Runs one frame, in the order written out (with the reason for each step) at its definition
  // in World.cpp. The window draws the frame after it returns.
  void Frame();

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Time
  double gameTime() const { return gameTime_; }
  double realTime() const { return clock_.Now() - startReal_; }
  float deltaTime() const { return inFixedStep_ ? options_.fixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float fixedDeltaTime() const { return options_.fixedDeltaTime; }
  uint64_t frameCount() const { return frameCount_; }
  uint64_t fixedStepCount() const { return fixedStepCount_; }
  uint64_t endOfFrameCount() const { return endOfFrameCount_; }

  // Something draws this world (see Presentation).
  bool drawn() const { return drawn_; }
  void setDrawn(bool drawn) { drawn_ = drawn; }

  // Objects
  SceneObject* CreateObject(std::string name, SceneObject* parent);
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void KeepAcrossScenes(SceneObject* object);
  Object* Resolve(uint32_t index, uint32_t generation) const;
  // Calls OnTriggerEnter on the components of an active object.
  void SendTriggerEnter(SceneObject& target, Collider& other);
  // Calls the GUI pass of every active, enabled component; Frame does, after the late steps.
  void RunGuiPass();

  // Scene and prefab builds: lifecycle calls wait until the outermost build ends, so values
  // set right after AddComponent are in place before OnCreate.
  void BeginBuild(Scene* target);
  void EndBuild();

  // Scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool IsSceneRegistered(std::string_view name) const;
  // A load that `stands` (the test driver's) drops the other loads pending when it is
  // performed, so a scene change the game queued in the same frame cannot undo it.
  bool RequestLoad(std::string name, LoadMode mode, bool stands = false);
  std::shared_ptr<const BackgroundLoad> RequestBackgroundLoad(std::string name);
  Scene* activeScene() const { return activeScene_; }
  std::vector<Scene*> loadedScenes() const;
  // The same scenes in the same order (the persistent one last), without making a list.
  template <class Visit>
  void ForEachLoadedScene(Visit&& visit) const {
    for (auto& s : scenes_) visit(*s);
    visit(*persistent_);
  }
  Scene* persistentScene() const { return persistent_.get(); }
  void SetBeforeLoad(std::function<void(std::string_view)> hook) { beforeLoad_ = std::move(hook); }
  // Unloads a scene added on top, now (between frames): its objects are destroyed and freed.
  // The active scene and the persistent one cannot be unloaded; false for them or no such.
  bool UnloadAdditive(std::string_view name);
  std::vector<std::string> registeredScenes() const;
  // Performs a load now (between frames); tests and the runner use it for the first scene.
  bool LoadNow(const std::string& name, LoadMode mode);

  // Prefabs
  void RegisterPrefab(std::string path, PrefabBuilder builder);
  bool IsPrefabRegistered(std::string_view path) const;
  // The pose (world) is applied before the prefab's components are created.
  SceneObject* InstantiatePrefab(std::string_view path, SceneObject* parent,
                                 const Vec3* position = nullptr, const Quat* rotation = nullptr);

  // Routines (used by Component). Invokes are routines that deactivation does not stop.
  RoutineId StartRoutine(Component& host, std::string name, Routine routine, bool isInvoke);
  void StopNamed(const Component& host, std::string_view name);
  void StopById(const Component& host, RoutineId id);
  void StopAll(const Component& host, bool invokes);  // its routines, or its invokes
  bool HasRoutine(const Component& host, std::string_view name) const;

  // Pose watching. A watched object's moves, and those of its ancestors, are reported: each
  // move puts the object whose transform changed (once) in a list that TakeMovedObjects
  // hands over; the watcher looks for its watched objects in their subtrees.
  void WatchPose(SceneObject& object);
  void UnwatchPose(SceneObject& object);
  // Moves the objects moved since the last call into `out` (cleared first).
  void TakeMovedObjects(std::vector<SceneObject*>& out);
  void NoteMoved(SceneObject& object);
  // The same for objects whose pose was left to be placed when read (see DeferredPose): a
  // watcher that reads the poses below one places it there.
  void TakeDeferredObjects(std::vector<SceneObject*>& out);
  void NoteDeferred(SceneObject& object);
  // Keeps the watch counts of the ancestors right when `object` changes parent.
  void OnParentChanging(SceneObject& object, SceneObject* newParent);
  // How many times an object with watched objects in its subtree has changed parent.
  uint64_t watchedParentChanges() const { return watchedParentChanges_; }

  // Puts the component in, or takes it out of, the lists of the per-frame steps it has, as it
  // is now started, active and enabled or not (used by Component).
  void RefreshSteps(Component& component);

  // Hierarchy state changes (used by SceneObject and Component)
  void OnActiveChanged(SceneObject& object);
  // Goes up at every re-parenting, every component attached and every object or component
  // destroyed. While it stays, nothing has been destroyed (so nothing freed either) and what an
  // object finds among its ancestors is the same: a lookup may keep its answer, even as a plain
  // pointer, and a list of live objects its pointers.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChanged() { ++hierarchyVersion_; }
  void OnComponentAttached(Component& component);
  void OnEnabledChanged(Component& component);

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    bool alive = false;
  };
  struct RunningRoutine {
    std::unique_ptr<detail::RoutineState> state;
    Component* host = nullptr;
    SceneObject* object = nullptr;
    std::string name;
    RoutineId id = 0;
    bool isInvoke = false;
  };
  struct PendingLoad {
    std::string name;
    LoadMode mode;
    std::shared_ptr<BackgroundLoad> progress;  // set for background loads
    uint64_t notBeforeFrame = 0;
    uint64_t requestedBy = 0;  // load id of the scene that asked for an additive load
    bool stands = false;
  };

  static void AddWatchers(SceneObject* from, int32_t count);  // along from and its ancestors
  void AssignSlot(Object& object);
  void KillSlot(Object& object);
  void ReleaseSlot(Object& object);
  void RefreshHierarchy(SceneObject& object, bool parentActive);
  void CreateAndEnable(Component& component);
  void RunPendingStarts();
  void RunFixedSteps();
  void ResumeRoutines(detail::WaitKind phase);
  bool IsReady(const RunningRoutine& r, detail::WaitKind phase) const;
  void Resume(RunningRoutine& r);
  void FinishRoutines();
  template <class Pred>
  void StopIf(Pred matches);
  void StopObjectRoutines(const SceneObject& object, bool includeInvokes);
  void DestroyTree(SceneObject& object, bool fromUnload);
  void FreeDeadObjects();
  void RunPendingLoads();
  bool PerformLoad(const std::string& name, LoadMode mode);
  uint64_t RequestingSceneId() const;
  bool IsSceneLoaded(uint64_t loadId) const;
  void UnloadScene(Scene& scene);
  std::unique_ptr<SceneObject> TakeOwnership(SceneObject& object);

  static World* current_;
  Clock& clock_;
  WorldOptions options_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;

  double startReal_ = 0;
  double lastReal_ = 0;
  double gameTime_ = 0;
  double fixedAccumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
  bool drawn_ = false;
  uint64_t frameCount_ = 0;
  uint64_t fixedStepCount_ = 0;
  uint64_t endOfFrameCount_ = 0;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  // Started, active and enabled components that have the step, in creation order.
  HookList fixedSteps_, updateSteps_, lateSteps_, guiSteps_;
  uint64_t nextCreationOrder_ = 1;
  uint64_t hierarchyVersion_ = 1;       // 0 is no version, for lookups that kept nothing yet
  std::vector<SceneObject*> moved_;     // objects moved while watched (see WatchPose)
  std::vector<SceneObject*> deferred_;  // objects whose pose was deferred while watched
  uint64_t watchedParentChanges_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  bool hasDeadObjects_ = false;

  int buildDepth_ = 0;
  std::vector<Scene*> buildTargets_;
  std::vector<Component*> buildQueue_;

  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  RoutineId nextRoutineId_ = 1;

  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  std::map<std::string, PrefabBuilder, std::less<>> prefabBuilders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  std::deque<PendingLoad> pendingLoads_;
  std::function<void(std::string_view)> beforeLoad_;
  uint64_t nextLoadId_ = 1;
};

}  // namespace engine
