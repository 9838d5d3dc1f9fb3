/*
 * Forwards a component's routine, delayed-call and enable requests to the current world, which
 * keeps the lists behind them. A delayed call is itself a routine running InvokeBody, started with
 * the invoke flag set. The flag and the name prefix keep the two kinds apart, so a stop aimed at
 * one leaves the other running.
 */
#include "platform/engine/Component.h"

#include "engine/core/World.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {
// The call is held by value in the coroutine, so it outlives the caller's copy. A delay of 2 and a
// rate of 0.5 call at about 2, 2.5 and 3 seconds; a rate of 0 calls once.
Routine InvokeBody(std::function<void()> call, float delay, float rate) {
  co_await WaitSeconds(delay);
  call();
  while (rate > 0) {
    co_await WaitSeconds(rate);
    call();
  }
}
// Invokes share the routine list under a name of their own namespace.
std::string InvokeName(std::string_view name) {
  return "\x01invoke:" + std::string(name);
}
}  // namespace

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::HasNoStep(Step step) {
  stepsMissing_ |= step;
  if (World* w = World::Current()) w->RefreshSteps(*this);
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes before the world is told, because the world reads it to choose the callback
  // and the step lists.
  enabled_ = enabled;
  if (World* w = World::Current()) w->OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !isDestroyed();
}

RoutineId Component::StartRoutine(std::string name, Routine routine) {
  return World::Current()->StartRoutine(*this, std::move(name), std::move(routine), false);
}

void Component::StopRoutine(std::string_view name) {
  World::Current()->StopNamed(*this, name);
}

void Component::StopRoutine(RoutineId id) {
  World::Current()->StopById(*this, id);
}

// Invokes are cancelled separately, as their callers expect.
void Component::StopAllRoutines() {
  World::Current()->StopAll(*this, false);
}

bool Component::IsRoutineRunning(std::string_view name) const {
  return World::Current()->HasRoutine(*this, name);
}

void Component::Invoke(std::string name, std::function<void()> call, float delay) {
  // A name already in use is not refused: both calls stay pending, and cancelling the name stops
  // both.
  World::Current()->StartRoutine(*this, InvokeName(name), InvokeBody(std::move(call), delay, 0),
                                 true);
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delay,
                                float rate) {
  World::Current()->StartRoutine(*this, InvokeName(name),
                                 InvokeBody(std::move(call), delay, rate > 0 ? rate : 0), true);
}

void Component::CancelInvoke(std::string_view name) {
  World::Current()->StopNamed(*this, InvokeName(name));
}

void Component::CancelInvoke() {
  World::Current()->StopAll(*this, true);
}

bool Component::IsInvoking(std::string_view name) const {
  return World::Current()->HasRoutine(*this, InvokeName(name));
}

}  // namespace engine
