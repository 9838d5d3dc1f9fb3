/*
 * Runs the game world: it owns scenes, objects, components and routines, and Frame advances them
 * together. Destruction has two stages: the destroy calls run callbacks and kill handles at once,
 * while FreeDeadObjects releases the memory later, so raw pointers in the queues stay valid in
 * between. Components attached during a build are queued and created when the outermost build
 * ends. Scene loads requested during a frame wait in a queue that is worked through at its end.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/threads/MainThreadQueue.h"
#include "platform/engine/Log.h"

namespace engine {

World* World::current_ = nullptr;

namespace {
// Times count as reached when they are within a microsecond, so rounding does not put off a wait
// or a fixed step until the next frame.
constexpr double kTimeEpsilon = 1e-6;

// Generations are unique in the process, so a handle kept from an earlier world (as tests
// make one per case) never resolves to an object of a later one.
uint32_t NextGeneration() {
  static std::atomic<uint32_t> counter{0};
  // The increment comes first, so the first generation is 1 and differs from the 0 that
  // ReleaseSlot leaves in a freed slot.
  return ++counter;
}
}  // namespace

namespace detail {
Object* ResolveSlot(uint32_t index, uint32_t generation) {
  World* w = World::Current();
  return w ? w->Resolve(index, generation) : nullptr;
}
double GameTimeNow() {
  return World::Current() ? World::Current()->gameTime() : 0;
}
double RealTimeNow() {
  return World::Current() ? World::Current()->realTime() : 0;
}
void ReportRoutineFailure() {
  Log::Error("A routine ended with an uncaught error");
}

void RoutineState::SetWait(WaitKind kind) {
  wait = kind;
  World* w = World::Current();
  if (!w) return;
  // The mark is the current count of the phase waited for, and IsReady wants a higher one. A frame
  // wait begun in frame 7 stores 7 and can end in frame 8 at the earliest, so a routine never
  // resumes twice in one pass.
  waitMark = kind == WaitKind::FixedStep    ? w->fixedStepCount()
             : kind == WaitKind::EndOfFrame ? w->endOfFrameCount()
                                            : w->frameCount();
}
}  // namespace detail

World::World(Clock& clock, WorldOptions options) : clock_(clock), options_(options) {
  assert(!current_ && "one world at a time");
  current_ = this;
  main_thread::BindToCurrentThread();
  startReal_ = lastReal_ = clock_.Now();
  slots_.resize(1);  // index 0 is the empty handle
  persistent_ = std::make_unique<Scene>();
  persistent_->name_ = "Persistent";
  persistent_->persistent_ = true;
  auto first = std::make_unique<Scene>();
  first->name_ = "Empty";
  first->loadId_ = nextLoadId_++;
  activeScene_ = first.get();
  scenes_.push_back(std::move(first));
}

World::~World() {
  // Coroutine frames are destroyed before the objects, so none outlives the component that hosts
  // it.
  for (auto& r : routines_)
    if (r->state->root) r->state->root.destroy();
  routines_.clear();
  for (auto& scene : scenes_) UnloadScene(*scene);
  UnloadScene(*persistent_);
  FreeDeadObjects();
  // Systems go after the objects, so OnDisable and OnDestroy callbacks can still reach them. For
  // the same reason current_ is cleared last: handles resolve through it.
  systems_.clear();
  main_thread::Clear();
  current_ = nullptr;
}

// ---- slots ----

void World::AssignSlot(Object& object) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // A reused index gets a new generation, so old handles to it fail. If slot 5 is released by
  // generation 9 and taken again as 12, the handle (5, 9) resolves to null.
  s.generation = NextGeneration();
  s.object = &object;
  s.alive = true;
  object.slotIndex_ = index;
  object.slotGeneration_ = s.generation;
}

void World::KillSlot(Object& object) {
  NoteHierarchyChanged();
  // Handles stop resolving here, but the index is not put up for reuse until ReleaseSlot, when the
  // object's memory is about to go.
  slots_[object.slotIndex_].alive = false;
  object.destroyed_ = true;
}

void World::ReleaseSlot(Object& object) {
  Slot& s = slots_[object.slotIndex_];
  s.object = nullptr;
  s.alive = false;
  s.generation = 0;
  freeSlots_.push_back(object.slotIndex_);
}

Object* World::Resolve(uint32_t index, uint32_t generation) const {
  if (index == 0 || index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return (s.alive && s.generation == generation) ? s.object : nullptr;
}

// ---- objects ----

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject());
  SceneObject* o = owned.get();
  AssignSlot(*o);
  o->name_ = std::move(name);
  // A destroyed parent is treated as none, and the new object becomes a root.
  if (parent && !parent->destroyed_) {
    o->parent_ = parent;
    o->scene_ = parent->scene_;
    parent->children_.push_back(o);
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    o->scene_ = buildTargets_.empty() ? activeScene_ : buildTargets_.back();
    // With neither a build target nor an active scene, the object goes to the persistent scene, so
    // scene_ is not null after this.
    if (!o->scene_) o->scene_ = persistent_.get();
    o->scene_->roots_.push_back(o);
  }
  objects_.push_back(std::move(owned));
  return o;
}

void World::OnComponentAttached(Component& c) {
  NoteHierarchyChanged();
  AssignSlot(c);
  // RefreshSteps uses this number as the key to insert and remove the component in the step lists,
  // so it must not change afterwards.
  c.creationOrder_ = nextCreationOrder_++;
  if (buildDepth_ > 0) {
    c.buildQueued_ = true;
    buildQueue_.push_back(&c);
  } else {
    CreateAndEnable(c);
  }
}

// Reached when a component is attached, when a build ends and when its object becomes active. A
// component on an inactive object is left uncreated until activation brings it back here. OnCreate
// runs once, OnEnable on each activation while enabled, and OnStart is only queued.
void World::CreateAndEnable(Component& c) {
  SceneObject* o = c.owner_;
  if (c.isDestroyed() || !o->activeInHierarchy_) return;
  if (buildDepth_ > 0 && !c.created_) {
    // Activating an object during a build also leads here. The flag keeps a component that is
    // already waiting from entering the queue twice.
    if (!c.buildQueued_) {
      c.buildQueued_ = true;
      buildQueue_.push_back(&c);
    }
    return;
  }
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have destroyed the component or deactivated its object, in which case it must
    // not be enabled.
    if (c.isDestroyed() || !o->activeInHierarchy_) return;
  }
  if (c.enabled_) {
    c.OnEnable();
    // The queued flag keeps a component that is switched off and on again before its start from
    // being queued twice.
    if (!c.started_ && !c.startQueued_ && !c.isDestroyed()) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void World::RefreshSteps(Component& c) {
  const bool live = c.started_ && c.isActiveAndEnabled();
  const std::pair<Component::Step, HookList*> lists[] = {{Component::kFixedStep, &fixedSteps_},
                                                         {Component::kUpdateStep, &updateSteps_},
                                                         {Component::kLateStep, &lateSteps_},
                                                         {Component::kGuiStep, &guiSteps_}};
  for (auto [step, list] : lists) {
    const bool wanted = live && !(c.stepsMissing_ & step);
    // The listed bits record which lists hold the component, so calling this again without a
    // change of state does nothing.
    if (wanted == ((c.stepsListed_ & step) != 0)) continue;
    if (wanted) {
      list->Insert(&c, c.creationOrder_);
      c.stepsListed_ |= step;
    } else {
      list->Remove(c.creationOrder_);
      c.stepsListed_ &= ~step;
    }
  }
}

void World::OnEnabledChanged(Component& c) {
  RefreshSteps(c);
  if (!c.created_ || c.isDestroyed() || !c.owner_->activeInHierarchy_) return;
  if (c.enabled_) {
    c.OnEnable();
    if (!c.started_ && !c.startQueued_ && !c.isDestroyed()) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  } else {
    c.OnDisable();
  }
}

void World::OnActiveChanged(SceneObject& object) {
  bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
  RefreshHierarchy(object, parentActive);
}

void World::RefreshHierarchy(SceneObject& o, bool parentActive) {
  bool now = parentActive && o.activeSelf_ && !o.destroyed_;
  // An unchanged state ends the walk, since children depend on this object only through it.
  // Switching on a child under an inactive parent gives false as before, so no callback runs.
  if (now == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = now;
  // The step lists are brought up to date before any callback, so they are right even if a
  // callback makes the loop below return early.
  for (auto& c : o.components_) RefreshSteps(*c);
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.isDestroyed()) continue;
    if (now) {
      CreateAndEnable(c);
    } else if (c.created_ && c.enabled_) {
      c.OnDisable();
    }
    if (o.activeInHierarchy_ != now) return;  // a callback flipped it back; that call recursed
  }
  // Deactivation ends ordinary routines, while invokes keep running.
  if (!now) StopObjectRoutines(o, false);
  for (size_t i = 0; i < o.children_.size(); ++i) RefreshHierarchy(*o.children_[i], now);
}

void World::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  DestroyTree(*object, false);
  hasDeadObjects_ = true;
}

// Takes a tree apart in a fixed order: OnDisable on the object's own components, then the whole of
// each child, then OnDestroy on its own components. A component's OnDestroy therefore runs after
// the children have been destroyed.
void World::DestroyTree(SceneObject& o, bool fromUnload) {
  if (o.destroyed_) return;
  bool wasActive = o.activeInHierarchy_;
  // Set before any callback, so a callback that destroys the same object again returns at once.
  o.destroyed_ = true;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.isDestroyed()) continue;
    if (wasActive && c.created_ && c.enabled_) c.OnDisable();
  }
  for (size_t i = 0; i < o.children_.size(); ++i) DestroyTree(*o.children_[i], fromUnload);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.isDestroyed()) continue;
    if (c.created_) c.OnDestroy();
    KillSlot(c);
    RefreshSteps(c);
  }
  StopObjectRoutines(o, true);
  o.activeInHierarchy_ = false;
  KillSlot(o);
}

void World::Destroy(Component* c) {
  if (!c || c->isDestroyed()) return;
  if (c->created_ && c->enabled_ && c->owner_->activeInHierarchy_) c->OnDisable();
  // OnDisable may itself have destroyed the component; without this second check OnDestroy would
  // run twice.
  if (c->isDestroyed()) return;
  if (c->created_) c->OnDestroy();
  // Each call covers one kind only, so both are needed to end the routines and the invokes.
  StopAll(*c, false);
  StopAll(*c, true);
  KillSlot(*c);
  RefreshSteps(*c);
  hasDeadObjects_ = true;
}

void World::KeepAcrossScenes(SceneObject* object) {
  if (!object || object->destroyed_) return;
  // The whole tree moves, not only the object passed in. UnloadScene starts from a scene's root
  // list, so a root that has left the list survives the unload.
  SceneObject* root = object->root();
  if (root->scene_ == persistent_.get()) return;
  auto& roots = root->scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  persistent_->roots_.push_back(root);
  std::function<void(SceneObject&)> move = [&](SceneObject& o) {
    o.scene_ = persistent_.get();
    for (auto* c : o.children_) move(*c);
  };
  move(*root);
}

void World::FreeDeadObjects() {
  if (!hasDeadObjects_) return;
  hasDeadObjects_ = false;
  // Drop dead entries from the frame lists while their memory is still valid.
  auto dead = [](Component* c) { return c->isDestroyed(); };
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead),
                    startQueue_.end());
  auto deadObject = [](SceneObject* o) { return o->destroyed_; };
  moved_.erase(std::remove_if(moved_.begin(), moved_.end(), deadObject), moved_.end());
  deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(), deadObject), deferred_.end());
  // Stopped routines still hold pointers to their host and object, so their entries must go before
  // that memory does.
  FinishRoutines();
  // Dead components of live objects.
  for (auto& owned : objects_) {
    // Components of dead objects are released together with their object, in the next loop.
    if (owned->destroyed_) continue;
    auto& list = owned->components_;
    for (auto it = list.begin(); it != list.end();) {
      if ((*it)->isDestroyed()) {
        ReleaseSlot(**it);
        it = list.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Dead objects: detach from live parents and scenes, then free.
  for (auto& owned : objects_) {
    SceneObject& o = *owned;
    if (!o.destroyed_) continue;
    // A child whose parent is dead too needs no detaching, because the parent's list of children
    // is freed with it.
    if (o.parent_ && !o.parent_->destroyed_) {
      auto& siblings = o.parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
    } else if (!o.parent_ && o.scene_) {
      auto& roots = o.scene_->roots_;
      roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
    }
    for (auto& c : o.components_) ReleaseSlot(*c);
    ReleaseSlot(o);
  }
  // Memory is freed only after the loop has handled every dead object, because the loop reads the
  // destroyed flag of each parent. Freeing a parent earlier would leave its children reading freed
  // memory.
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; }),
      objects_.end());
}

// ---- pose watching ----

void World::AddWatchers(SceneObject* from, int32_t count) {
  // Each transform counts the watches on itself and everything below it, so a move can tell from
  // one number whether it needs reporting.
  for (SceneObject* o = from; o; o = o->parent_) {
    Transform& t = o->transform_;
    // The sum is made in signed arithmetic so that a negative count subtracts: 3 with -1 gives 2.
    t.watchedBelow_ = static_cast<uint32_t>(static_cast<int32_t>(t.watchedBelow_) + count);
  }
}

void World::WatchPose(SceneObject& object) {
  ++object.transform_.watchedHere_;
  AddWatchers(&object, 1);
}

void World::UnwatchPose(SceneObject& object) {
  if (object.transform_.watchedHere_ == 0) return;
  --object.transform_.watchedHere_;
  AddWatchers(&object, -1);
}

void World::OnParentChanging(SceneObject& object, SceneObject* newParent) {
  const auto count = static_cast<int32_t>(object.transform_.watchedBelow_);
  if (count == 0) return;
  ++watchedParentChanges_;
  // Must run while parent_ is still the old parent. If the moved subtree holds 2 watches, the old
  // ancestors lose 2 and the new ones gain 2; an ancestor common to both ends unchanged.
  AddWatchers(object.parent_, -count);
  AddWatchers(newParent, count);
  // A new parent can change the world pose, so this counts as a move unless one is already waiting
  // in the list.
  if (!object.transform_.moveReported_) NoteMoved(object);
}

void World::NoteMoved(SceneObject& object) {
  // The flag keeps an object in the list once however often it moves. This method does not test
  // it, so callers must.
  object.transform_.moveReported_ = true;
  moved_.push_back(&object);
}

void World::TakeMovedObjects(std::vector<SceneObject*>& out) {
  out.clear();
  // Swapping hands the list over without copying, and the caller's old buffer serves for the next
  // one.
  out.swap(moved_);
  for (SceneObject* o : out) o->transform_.moveReported_ = false;
}

void World::NoteDeferred(SceneObject& object) {
  object.transform_.deferReported_ = true;
  deferred_.push_back(&object);
}

void World::TakeDeferredObjects(std::vector<SceneObject*>& out) {
  out.clear();
  out.swap(deferred_);
  for (SceneObject* o : out) o->transform_.deferReported_ = false;
}

void World::SendTriggerEnter(SceneObject& target, Collider& other) {
  if (!target.activeInHierarchy_) return;
  // Goes by index because a callback may attach components. Disabled components are called too:
  // only created_ and the destroyed state are tested.
  for (size_t i = 0; i < target.components_.size(); ++i) {
    Component& c = *target.components_[i];
    if (!c.isDestroyed() && c.created_) c.OnTriggerEnter(other);
  }
}

void World::RunGuiPass() {
  guiSteps_.ForEach([](Component& c) { c.OnGui(); });
}

// ---- builds ----

void World::BeginBuild(Scene* target) {
  ++buildDepth_;
  buildTargets_.push_back(target ? target : activeScene_);
}

void World::EndBuild() {
  buildTargets_.pop_back();
  // An inner build leaves its components queued for the outermost one.
  if (--buildDepth_ > 0) return;
  // The queue is taken out first because the callbacks run with no build open and may start one of
  // their own, which then fills a fresh queue.
  auto queue = std::move(buildQueue_);
  buildQueue_.clear();
  for (Component* c : queue) {
    c->buildQueued_ = false;
    CreateAndEnable(*c);
  }
}

// ---- routines ----

RoutineId World::StartRoutine(Component& host, std::string name, Routine routine, bool isInvoke) {
  // Ordinary routines need an active object; invokes may start on an inactive one.
  if (host.isDestroyed() || (!isInvoke && !host.owner_->activeInHierarchy_)) {
    Log::Error("Routine \"" + name + "\" could not start: its object \"" + host.owner_->name_ +
               "\" is inactive");
    return 0;
  }
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  auto entry = std::make_unique<RunningRoutine>();
  entry->state = std::make_unique<detail::RoutineState>();
  entry->state->root = entry->state->current = handle;
  handle.promise().state = entry->state.get();
  entry->host = &host;
  entry->object = host.owner_;
  entry->name = std::move(name);
  entry->id = nextRoutineId_++;
  entry->isInvoke = isInvoke;
  RunningRoutine& r = *entry;
  // Listed before its first run, so the routine can already be found and stopped from within. The
  // reference r points to the heap entry and survives growth of the vector when the routine starts
  // others.
  routines_.push_back(std::move(entry));
  // Runs the routine up to its first wait before returning to the caller.
  Resume(r);
  return r.id;
}

void World::Resume(RunningRoutine& r) {
  detail::RoutineState& s = *r.state;
  if (!s.root || s.finished) return;
  s.wait = detail::WaitKind::None;
  // While this is set, StopIf only leaves a request, because a coroutine frame must not be
  // destroyed while it is executing. The request is carried out below, once control is back.
  s.running = true;
  s.current.resume();
  s.running = false;
  if (s.finished || s.stopRequested) {
    s.root.destroy();
    s.root = s.current = nullptr;
    s.finished = true;
  }
}

// A running routine (one that stops itself) is destroyed at its next wait.
template <class Pred>
void World::StopIf(Pred matches) {
  for (auto& r : routines_) {
    detail::RoutineState& s = *r->state;
    if (!s.root || !matches(*r)) continue;
    if (s.running) {
      s.stopRequested = true;
    } else {
      // A suspended frame can be destroyed right away. Its entry stays in the list until
      // FinishRoutines, so passes that go by index keep their place.
      s.root.destroy();
      s.root = s.current = nullptr;
      s.finished = true;
    }
  }
}

void World::StopNamed(const Component& host, std::string_view name) {
  StopIf([&](const RunningRoutine& r) { return r.host == &host && r.name == name; });
}

void World::StopById(const Component& host, RoutineId id) {
  StopIf([&](const RunningRoutine& r) { return r.host == &host && r.id == id; });
}

void World::StopAll(const Component& host, bool invokes) {
  StopIf([&](const RunningRoutine& r) { return r.host == &host && r.isInvoke == invokes; });
}

void World::StopObjectRoutines(const SceneObject& object, bool includeInvokes) {
  StopIf([&](const RunningRoutine& r) {
    return r.object == &object && (includeInvokes || !r.isInvoke);
  });
}

bool World::HasRoutine(const Component& host, std::string_view name) const {
  for (auto& r : routines_)
    if (r->host == &host && r->name == name && r->state->root && !r->state->stopRequested)
      return true;
  return false;
}

bool World::IsReady(const RunningRoutine& r, detail::WaitKind phase) const {
  using detail::WaitKind;
  const detail::RoutineState& s = *r.state;
  if (!s.root || s.running) return false;
  switch (s.wait) {
    case WaitKind::FixedStep:
      return phase == WaitKind::FixedStep && fixedStepCount_ > s.waitMark;
    case WaitKind::EndOfFrame:
      return phase == WaitKind::EndOfFrame && endOfFrameCount_ > s.waitMark;
    case WaitKind::None:
      return false;
    default:
      break;
  }
  // The remaining kinds are tested only in the frame pass, and not in the frame in which the wait
  // began, even if the time or condition is already met.
  if (phase != WaitKind::Frame || frameCount_ <= s.waitMark) return false;
  switch (s.wait) {
    case WaitKind::Frame:
      return true;
    case WaitKind::GameTime:
      return gameTime_ + kTimeEpsilon >= s.until;
    case WaitKind::RealTime:
      return realTime() + kTimeEpsilon >= s.until;
    case WaitKind::Until:
      // With no condition set, Until never becomes ready, while While is ready at the next frame
      // pass.
      return s.condition && s.condition();
    case WaitKind::While:
      return !s.condition || !s.condition();
    default:
      return false;
  }
}

void World::ResumeRoutines(detail::WaitKind phase) {
  // Routines started during this pass wait for a later one; new entries are past `count`.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = *routines_[i];
    if (IsReady(r, phase)) Resume(r);
  }
}

void World::FinishRoutines() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<RunningRoutine>& r) {
                                   return !r->state->root && !r->state->running;
                                 }),
                  routines_.end());
}

// ---- frame ----

void World::RunPendingStarts() {
  // Repeats until the queue stays empty, so components that an OnStart brings to life are started
  // in this same call.
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
      if (c->isDestroyed()) continue;
      // Cleared before the activity test, so a component skipped as inactive can be queued again
      // when it is next enabled.
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      // Needs started_ to be set already. The component joins its step lists here, ahead of
      // OnStart.
      RefreshSteps(*c);
      c->OnStart();
    }
  }
}

void World::RunFixedSteps() {
  const double step = options_.fixedDeltaTime;
  fixedAccumulator_ += deltaTime_;
  // What is left carries over: a frame of 0.05 s with a step of 0.02 s runs two steps and keeps
  // 0.01 s for the next frame.
  while (fixedAccumulator_ + kTimeEpsilon >= step) {
    fixedAccumulator_ -= step;
    RunPendingStarts();
    inFixedStep_ = true;
    fixedSteps_.ForEach([](Component& c) { c.OnFixedStep(); });
    for (auto& s : systems_) s->OnFixedStep(static_cast<float>(step));
    // While the flag is set, deltaTime() returns the fixed step. It is cleared before the routines
    // resume, so they read the frame's delta.
    inFixedStep_ = false;
    ++fixedStepCount_;
    ResumeRoutines(detail::WaitKind::FixedStep);
  }
}

// One frame. Before it, the runner has gathered the frame's input (window events, or what the
// test driver set); after it, the host rolls "pressed this frame" over and the window draws
// the scene and the interface as the frame left them.
//   1. Times: real time from the injected clock; game time scaled by the time scale (and
//      capped, so a stall does not run a burst of fixed steps).
//   2. Systems' frame start: audio advances its sources, the ad network hands over answers.
//   3. Work posted to the main thread from other threads, so the fixed steps and components
//      of this frame see its results.
//   4. Fixed steps, as many as the game time allows: first-frame steps of new components,
//      the components' fixed steps, then physics (trigger entries inside it), then routines
//      waiting for a fixed step. Physics works on what the components have just set.
//   5. First-frame steps of components created since, then every per-frame step.
//   6. Routines (frame, time, condition waits and delayed calls), after the per-frame steps
//      so they see this frame's state.
//   7. Late steps: cameras and followers move after everything else has.
//   8. GUI pass: components record their immediate-mode drawing for this frame's picture.
//   9. End-of-frame routines, then the systems' frame end (audio hands the frame's voices to
//      the device).
//  10. Dead objects are freed and finished routines dropped: the frame has stopped using them.
//  11. Scene loads asked for during the frame, last, so nothing of the frame runs half in the
//      old scene and half in the new one.
void World::Frame() {
  ++frameCount_;
  double now = clock_.Now();
  // A clock that goes backwards gives a zero delta instead of a negative one.
  unscaledDeltaTime_ = static_cast<float>(std::max(0.0, now - lastReal_));
  lastReal_ = now;
  // The cap comes before the scale: with the default maximum, a long stall at time scale 2 still
  // adds up to 2/3 s of game time.
  deltaTime_ = std::min(unscaledDeltaTime_, options_.maximumDeltaTime) * timeScale_;
  gameTime_ += deltaTime_;

  for (auto& s : systems_) s->OnFrameStart();
  main_thread::RunPending();
  RunFixedSteps();
  RunPendingStarts();
  updateSteps_.ForEach([](Component& c) { c.OnUpdate(); });
  ResumeRoutines(detail::WaitKind::Frame);
  lateSteps_.ForEach([](Component& c) { c.OnLateStep(); });
  RunGuiPass();
  // Raised before the pass, so routines that began waiting earlier in this frame resume now, and
  // one that waits again during the pass is held until the next frame.
  ++endOfFrameCount_;
  ResumeRoutines(detail::WaitKind::EndOfFrame);
  for (auto& s : systems_) s->OnFrameEnd();
  FreeDeadObjects();
  // FreeDeadObjects returns early when nothing was destroyed, so finished routines need their own
  // call.
  FinishRoutines();
  RunPendingLoads();
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}

bool World::IsSceneRegistered(std::string_view name) const {
  return sceneBuilders_.find(name) != sceneBuilders_.end();
}

bool World::RequestLoad(std::string name, LoadMode mode, bool stands) {
  if (!IsSceneRegistered(name)) {
    Log::Error("Scene \"" + name + "\" cannot be loaded: no such scene");
    return false;
  }
  // Only additive loads remember who asked. A 0 turns off the check for a vanished requester in
  // RunPendingLoads.
  uint64_t requestedBy = mode == LoadMode::Additive ? RequestingSceneId() : 0;
  pendingLoads_.push_back({std::move(name), mode, nullptr, 0, requestedBy, stands});
  return true;
}

uint64_t World::RequestingSceneId() const {
  // During a build the requester is the scene being built, which need not be the active one.
  const Scene* scene = buildTargets_.empty() ? activeScene_ : buildTargets_.back();
  return scene ? scene->loadId_ : 0;
}

bool World::IsSceneLoaded(uint64_t loadId) const {
  for (auto& s : scenes_)
    if (s->loadId_ == loadId) return true;
  return false;
}

std::shared_ptr<const BackgroundLoad> World::RequestBackgroundLoad(std::string name) {
  auto progress = std::make_shared<BackgroundLoad>();
  if (!IsSceneRegistered(name)) {
    Log::Error("Scene \"" + name + "\" cannot be loaded: no such scene");
    progress->failed = true;
    return progress;
  }
  // A background load asked for in frame 10 is passed over at the end of that frame and performed
  // at the end of frame 11.
  pendingLoads_.push_back({std::move(name), LoadMode::Single, progress, frameCount_ + 1, 0});
  return progress;
}

void World::RunPendingLoads() {
  const auto standing = std::find_if(pendingLoads_.begin(), pendingLoads_.end(),
                                     [](const PendingLoad& l) { return l.stands; });
  if (standing != pendingLoads_.end()) {
    // Copied because erase_if moves the entries about while the name is still needed for the
    // messages.
    const std::string winner = standing->name;
    std::erase_if(pendingLoads_, [&](PendingLoad& l) {
      if (l.stands) return false;
      Log::Info("Scene \"" + l.name + "\" is not loaded: the explicit load of \"" + winner +
                "\" stands");
      if (l.progress) {
        // Code polling a dropped background load sees it end as failed instead of waiting forever.
        l.progress->isDone = true;
        l.progress->failed = true;
      }
      return true;
    });
  }
  // The count is fixed up front, so loads put back for later, or requested by the scenes being
  // built, are not taken up endlessly in this call.
  size_t count = pendingLoads_.size();
  for (size_t i = 0; i < count && !pendingLoads_.empty(); ++i) {
    PendingLoad load = std::move(pendingLoads_.front());
    pendingLoads_.pop_front();
    if (load.notBeforeFrame > frameCount_) {
      pendingLoads_.push_back(std::move(load));
      continue;
    }
    // A scene added on top at the request of a scene that has since been replaced is not
    // wanted any more (the replacing scene asks again if it needs it).
    if (load.requestedBy != 0 && !IsSceneLoaded(load.requestedBy)) {
      Log::Info("Scene \"" + load.name + "\" is not added: the scene that asked for it is gone");
      continue;
    }
    bool ok = PerformLoad(load.name, load.mode);
    if (load.progress) {
      load.progress->isDone = true;
      load.progress->failed = !ok;
    }
  }
}

bool World::LoadNow(const std::string& name, LoadMode mode) {
  if (!IsSceneRegistered(name)) {
    Log::Error("Scene \"" + name + "\" cannot be loaded: no such scene");
    return false;
  }
  return PerformLoad(name, mode);
}

bool World::UnloadAdditive(std::string_view name) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const std::unique_ptr<Scene>& s) { return s->name() == name; });
  if (it == scenes_.end() || it->get() == activeScene_) return false;
  UnloadScene(**it);
  // The objects must be freed before the scene is erased, because detaching dead roots reaches
  // into their scene's list.
  FreeDeadObjects();
  scenes_.erase(it);
  Log::Info("Scene \"" + std::string(name) + "\" unloaded");
  return true;
}

std::vector<std::string> World::registeredScenes() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : sceneBuilders_) names.push_back(name);
  return names;
}

void World::UnloadScene(Scene& scene) {
  // Works on a copy, since callbacks run during the destruction can change the scene's root list.
  auto roots = scene.roots_;
  for (SceneObject* root : roots) DestroyTree(*root, true);
  hasDeadObjects_ = true;
}

bool World::PerformLoad(const std::string& name, LoadMode mode) {
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) return false;
  if (mode == LoadMode::Single) {
    for (auto& scene : scenes_) UnloadScene(*scene);
    // The old objects are gone before the new scene is built, so the two do not overlap. Trees in
    // the persistent scene are left alone.
    FreeDeadObjects();
    scenes_.clear();
    activeScene_ = nullptr;
  }
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  scene->loadId_ = nextLoadId_++;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  // Holds after a single load, which cleared the pointer; an additive load leaves the active scene
  // as it was.
  if (!activeScene_) activeScene_ = raw;
  BeginBuild(raw);
  // Runs inside the build, so components the hook attaches are queued with those of the scene.
  if (beforeLoad_) beforeLoad_(name);
  it->second(*raw);
  EndBuild();
  return true;
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

// ---- prefabs ----

void World::RegisterPrefab(std::string path, PrefabBuilder builder) {
  prefabBuilders_[std::move(path)] = std::move(builder);
}

bool World::IsPrefabRegistered(std::string_view path) const {
  return prefabBuilders_.find(path) != prefabBuilders_.end();
}

SceneObject* World::InstantiatePrefab(std::string_view path, SceneObject* parent,
                                      const Vec3* position, const Quat* rotation) {
  auto it = prefabBuilders_.find(path);
  if (it == prefabBuilders_.end()) {
    Log::Error("Prefab \"" + std::string(path) + "\" cannot be instantiated: no such resource");
    return nullptr;
  }
  BeginBuild(parent ? parent->scene_ : activeScene_);
  SceneObject* object = it->second(parent);
  // Covers builders that return an object without attaching it to the given parent.
  if (object && parent && object->parent_ != parent) object->SetParent(parent, false);
  if (object && position) object->transform().setPosition(*position);
  if (object && rotation) object->transform().setRotation(*rotation);
  EndBuild();
  // Ending the build may run OnCreate, which can destroy the object; the caller then gets null.
  // Inside an outer build nothing has run yet, and the object is returned with its components
  // still waiting to be created.
  return object && !object->destroyed_ ? object : nullptr;
}

}  // namespace engine
