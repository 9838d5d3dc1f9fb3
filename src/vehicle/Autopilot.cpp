/*
 * Steers a vehicle to a goal by writing an input override to VehicleControls on each fixed step.
 * StepOnce picks the vehicle, asks goal() where to go and passes both to Impl::Step; if either is
 * missing, the override is neutral input. Step stops inside the goal box; elsewhere it keeps a
 * navigation path up to date, lets PathFollower propose steering and speed, and turns these into
 * pedals or a spell of reversing. Impl holds what must last between steps: the plan, the reversing
 * state and the stuck timer.
 */
#include "platform/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/engine/Navigation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"
#include "vehicle/PathFollower.h"

namespace vehicle {

using engine::Vec3;

namespace {

constexpr double kSearchInterval = 0.25;  // seconds between looks for the driven vehicle
constexpr float kBrakeAbove = 0.8f;       // m/s: slower than this, the brake pedal reverses

// Drops the height, so distances to the goal are measured over the ground.
engine::Vec2 Flat(const Vec3& v) {
  return {v.x, v.z};
}

// The first vehicle driven by the player among the object's and its descendants' vehicle
// components, depth-first, skipping what is destroyed or inactive: the order of
// FindObjectsOfType, stopping at the first one.
VehicleDrive* FirstDriven(engine::SceneObject& o) {
  // An inactive object rules out its whole subtree.
  if (o.isDestroyed() || !o.activeInHierarchy()) return nullptr;
  if (o.GetComponent<VehicleDrive>())
    for (VehicleDrive* v : o.GetComponents<VehicleDrive>())
      if (v->drivenByPlayer()) return v;
  for (engine::SceneObject* child : o.children())
    if (VehicleDrive* v = FirstDriven(*child)) return v;
  return nullptr;
}

// Shared by all autopilots; being a function-local static, it is built on first use.
std::function<std::optional<AutopilotGoal>()>& DefaultSource() {
  static std::function<std::optional<AutopilotGoal>()> source;  // the process's level flow hook
  return source;
}

}  // namespace

struct Autopilot::Impl {
  std::optional<AutopilotGoal> goal;
  std::function<std::optional<AutopilotGoal>()> provider;
  engine::Ref<VehicleDrive> wanted;  // set by SetVehicle
  engine::Ref<VehicleDrive> driven;  // driven in the last step
  double nextSearch = 0;

  PathFollower follower;
  PursuitSettings pursuit;
  std::optional<AutopilotGoal> plannedFor;
  engine::Ref<VehicleDrive> plannedVehicle;
  double plannedAt = -1e9;
  bool replanRequested = true;
  int replans = 0;

  bool arrived = false;
  bool reversing = false;
  bool reverseFromStuck = false;
  double reverseUntil = 0;
  float stuckFor = 0;
  float lastSteer = 0;
  std::mt19937 random;
  VehicleInput input;

  VehicleDrive* PickVehicle() {
    // A vehicle set through SetVehicle need not be driven by the player, but while it is inactive
    // the choice falls through to the driven one.
    if (wanted != engine::Ref<VehicleDrive>())
      if (VehicleDrive* v = wanted.get(); v && v->isActiveAndEnabled()) return v;
    if (VehicleDrive* v = driven.get(); v && v->isActiveAndEnabled() && v->drivenByPlayer())
      return v;
    const double now = engine::Time::time();
    // A search at 10.00 s blocks the next until 10.25 s, so a lost vehicle can leave the autopilot
    // without one that long.
    if (now < nextSearch) return nullptr;
    nextSearch = now + kSearchInterval;
    // Over the loaded scenes in their order, the persistent one last.
    for (engine::Scene* scene : engine::Scenes::Loaded())
      for (engine::SceneObject* root : scene->roots())
        if (VehicleDrive* v = FirstDriven(*root)) return v;
    return nullptr;
  }

  // Aims first for a point before the goal, so the last leg runs along the goal's facing. With
  // approachDistance 6 that point is 6 m short, and is used only from more than 9 m away and if
  // the mesh has a spot near it.
  void Plan(const Vec3& from, const AutopilotGoal& g, VehicleDrive* v) {
    std::vector<Vec3> corners;
    Vec3 forward(g.forward.x, 0, g.forward.z);
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
    Vec3 end = g.position;
    const float distance = glm::distance(Flat(from), Flat(g.position));
    Vec3 approach = g.position - forward * settings().approachDistance;
    Vec3 onMesh;
    const bool useApproach = settings().approachDistance > 0 &&
                             distance > 1.5f * settings().approachDistance &&
                             engine::Navigation::SamplePosition(approach, 1.5f, onMesh);
    if (useApproach) end = onMesh;
    // Without a usable path, a straight line still gives the follower two corners.
    if (!engine::Navigation::CalculatePath(from, end, corners) || corners.size() < 2)
      corners = {from, end};
    if (useApproach) corners.push_back(g.position);
    follower.SetPath(std::move(corners));
    plannedFor = g;
    plannedVehicle = v;
    plannedAt = engine::Time::time();
    replanRequested = false;
    ++replans;
  }

  const AutopilotSettings& settings() const { return *settingsRef; }
  const AutopilotSettings* settingsRef = nullptr;

  // plannedFor is tested before it is dereferenced. A goal that only turns on the spot triggers
  // nothing here and waits for replanInterval.
  bool NeedsPlan(const AutopilotGoal& g, VehicleDrive* v, float crossTrack) const {
    return replanRequested || !plannedFor || plannedVehicle.get() != v ||
           glm::distance(plannedFor->position, g.position) > settings().replanGoalMove ||
           engine::Time::time() - plannedAt >= settings().replanInterval ||
           crossTrack > settings().offPathDistance;
  }

  VehicleInput Step(VehicleDrive& v, const AutopilotGoal& g, float dt) {
    const AutopilotSettings& s = settings();
    const Vec3 position = v.transform().position();
    const Vec3 forward = v.transform().forward();
    const float speed = v.speed();
    arrived = false;

    if (Inside(g, position)) {
      reversing = false;
      stuckFor = 0;
      arrived = std::fabs(speed) < 0.3f;
      // Brake while rolling; standing, let go of the pedals and the brakes hold.
      if (speed > kBrakeAbove) return {0, 1, 0, false};
      if (speed < -kBrakeAbove) return {1, 0, 0, false};
      return {};
    }

    // The offset from the path is known only after the follower has run, hence 0 here and a second
    // check below.
    if (NeedsPlan(g, &v, 0)) Plan(position, g, &v);
    pursuit.cruiseSpeed = s.cruiseSpeed;
    const VehicleTuning& t = v.tuning();
    PursuitCommand cmd =
        follower.Step(position, forward, speed, t.wheelBase(), v.steerLimit(), pursuit);
    if (cmd.crossTrack > s.offPathDistance) {
      Plan(position, g, &v);
      cmd = follower.Step(position, forward, speed, t.wheelBase(), v.steerLimit(), pursuit);
    }

    const double now = engine::Time::time();
    const float toGoal = glm::distance(Flat(position), Flat(g.position));
    // The 1.2 factor keeps the mode from flickering: with behindDistance 10, reversing starts
    // under 10 m and lasts until 12 m, or until the target is no longer behind.
    if (reversing) {
      const bool done = reverseFromStuck ? now >= reverseUntil
                                         : !(cmd.targetBehind && toGoal < s.behindDistance * 1.2f);
      if (done) {
        reversing = false;
        // Left at its old value, the timer would start another stuck reversal on the next step.
        stuckFor = 0;
      }
    } else if (cmd.targetBehind && toGoal < s.behindDistance) {
      reversing = true;
      reverseFromStuck = false;
    } else if (stuckFor >= s.stuckTime) {
      reversing = true;
      reverseFromStuck = true;
      reverseUntil = now + s.reverseTime;
      // Back away turning the other way from the one that got stuck.
      if (std::fabs(lastSteer) < 0.05f) lastSteer = (random() & 1u) ? 0.5f : -0.5f;
    }

    VehicleInput in;
    if (reversing) {
      // Getting stuck while steering 0.3 gives full lock the other way, -1.
      in.steer = reverseFromStuck ? -std::copysign(1.0f, lastSteer) : cmd.steer;
      if (speed > kBrakeAbove) {
        in.brake = 1;  // still rolling forward: stop first
      } else if (speed > -s.reverseSpeed) {
        in.brake = 0.7f;
      }
      return in;
    }

    in.steer = cmd.steer;
    // Recorded only when driving forward, so a reversal still knows the steering that got stuck.
    lastSteer = cmd.steer;
    const float target = cmd.targetSpeed;
    if (speed < target) {
      // At target 5 and speed 3 the throttle is 0.9; at 4.9 it is about 0.24.
      in.throttle = std::clamp(0.2f + 0.35f * (target - speed), 0.0f, 1.0f);
    } else if (speed > std::max(target + 0.5f, kBrakeAbove)) {
      // At target 5 the pedals rest between 5 and 5.5, and speed 7 brakes with 0.6. The
      // kBrakeAbove floor keeps low targets from engaging reverse.
      in.brake = std::clamp(0.3f * (speed - target), 0.1f, 1.0f);
    }
    // Pressing on without getting anywhere.
    const bool pressing = in.throttle > 0.15f && target > 0.5f;
    // One step of movement or light throttle restarts the count.
    stuckFor = pressing && std::fabs(speed) < 0.5f ? stuckFor + dt : 0;
    return in;
  }
};

Autopilot::Autopilot() : impl_(std::make_unique<Impl>()) {
  impl_->settingsRef = &settings;
}
// Defined here because destroying impl_ needs the complete Impl.
Autopilot::~Autopilot() = default;

void Autopilot::SetGoal(const AutopilotGoal& goal) {
  impl_->goal = goal;
}
void Autopilot::ClearGoal() {
  impl_->goal.reset();
}
void Autopilot::SetGoalProvider(std::function<std::optional<AutopilotGoal>()> provider) {
  impl_->provider = std::move(provider);
}
// The provider is asked on each call; when it has no answer, the goal from SetGoal counts.
std::optional<AutopilotGoal> Autopilot::goal() const {
  if (impl_->provider)
    if (auto g = impl_->provider()) return g;
  return impl_->goal;
}

void Autopilot::SetVehicle(VehicleDrive* vehicle) {
  impl_->wanted = vehicle;
}
VehicleDrive* Autopilot::vehicle() const {
  return impl_->driven.get();
}
bool Autopilot::arrived() const {
  return impl_->arrived;
}
bool Autopilot::reversing() const {
  return impl_->reversing;
}
const std::vector<Vec3>& Autopilot::path() const {
  return impl_->follower.path();
}
int Autopilot::replans() const {
  return impl_->replans;
}
// Stays pending until a step outside the goal box plans.
void Autopilot::Replan() {
  impl_->replanRequested = true;
}
VehicleInput Autopilot::lastInput() const {
  return impl_->input;
}

// The box turns with the goal's heading, edges included. Facing +X with half extents (2, 1, 4), a
// point 3 m along X is inside, one 3 m along Z outside.
bool Autopilot::Inside(const AutopilotGoal& g, const Vec3& point) {
  Vec3 forward(g.forward.x, 0, g.forward.z);
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
  const Vec3 right(forward.z, 0, -forward.x);
  const Vec3 d = point - g.position;
  return std::fabs(glm::dot(d, right)) <= g.halfExtents.x && std::fabs(d.y) <= g.halfExtents.y &&
         std::fabs(glm::dot(d, forward)) <= g.halfExtents.z;
}

void Autopilot::SetDefaultGoalSource(std::function<std::optional<AutopilotGoal>()> source) {
  DefaultSource() = std::move(source);
}
std::optional<AutopilotGoal> Autopilot::DefaultGoal() {
  return DefaultSource() ? DefaultSource()() : std::nullopt;
}

void Autopilot::OnEnable() {
  // Reseeding makes the random turn choices repeat after each enable.
  impl_->random.seed(settings.seed);
  impl_->replanRequested = true;
  impl_->reversing = false;
  impl_->stuckFor = 0;
}

void Autopilot::OnDisable() {
  // No further step would replace the last override once this is off.
  VehicleControls::ClearOverride();
  impl_->arrived = false;
}

void Autopilot::StepOnce(float dt) {
  VehicleDrive* v = impl_->PickVehicle();
  impl_->driven = v;
  const std::optional<AutopilotGoal> g = goal();
  impl_->input = v && g ? impl_->Step(*v, *g, dt) : VehicleInput{};
  // Step did not run, so an earlier arrival must be cleared here.
  if (!v || !g) impl_->arrived = false;
  VehicleControls::SetOverride(impl_->input);
}

void Autopilot::OnFixedStep() {
  StepOnce(engine::Time::fixedDeltaTime());
}

}  // namespace vehicle
