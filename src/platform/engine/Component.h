#pragma once
// Base of every behaviour attached to a scene object. The engine calls the moments below in
// the frame order of World; game components override the ones they need. The per-frame moments
// (fixed step, per frame, late step, GUI pass) left as they are here tell the engine, the first
// time they are called, that the component has no such step, and it is not called again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  SceneObject* gameObject() const { return owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a routine at once; it runs until its first wait. Returns 0 (and logs) when the
  // object is inactive. A named routine can be stopped by that name.
  RoutineId StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
  RoutineId StartRoutine(std::string name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Calls of an operation after a delay, and then every `rate` seconds, in game time. They
  // stop when the object is destroyed or they are cancelled, not when it is deactivated.
  void Invoke(std::string name, std::function<void()> call, float delay);
  void InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() { HasNoStep(kUpdateStep); }
  virtual void OnFixedStep() { HasNoStep(kFixedStep); }
  virtual void OnLateStep() { HasNoStep(kLateStep); }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDestroy() {}
  virtual void OnGui() { HasNoStep(kGuiStep); }

 private:
  friend class World;
  friend class SceneObject;
  enum Step : uint8_t { kFixedStep = 1, kUpdateStep = 2, kLateStep = 4, kGuiStep = 8 };
  void HasNoStep(Step step);

  SceneObject* owner_ = nullptr;
  uint64_t creationOrder_ = 0;
  std::size_t typeHash_ = 0;  // of its exact type, taken when attached: a quick type test
  uint8_t stepsMissing_ = 0;  // per-frame steps found to be the defaults above
  uint8_t stepsListed_ = 0;   // per-frame step lists of the world it is in
  bool enabled_ = true;
  bool created_ = false;      // OnCreate has run
  bool started_ = false;      // OnStart has run
  bool startQueued_ = false;  // waiting for its first-frame step
  bool buildQueued_ = false;  // lifecycle calls wait for the end of a build
};

}  // namespace engine
