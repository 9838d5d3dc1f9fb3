#include "platform/vehicle/VehicleDrive.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsExtension.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/VehicleControls.h"
#include "vehicle/DriveModel.h"
#include "vehicle/VehicleRaycaster.h"

namespace vehicle {

using engine::PhysicsExtension;
using engine::Quat;
using engine::Ref;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

btVector3 Bt(const Vec3& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

// The raycast vehicle is stepped as an action of the physics world, inside each step, so the
// controls it reads are the ones every component has set in this fixed step.
struct VehicleDrive::Impl final : btActionInterface {
  Impl(VehicleDrive& owner, const VehicleTuning& t) : owner(owner), tuning(t), model(tuning) {}

  VehicleDrive& owner;
  const VehicleTuning tuning;
  DriveModel model;
  Ref<Rigidbody> rigidbody;
  PhysicsExtension* physics = nullptr;  // where the action is registered
  btRigidBody* chassis = nullptr;       // the body the raycast vehicle is built on
  std::unique_ptr<VehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  btRaycastVehicle::btVehicleTuning wheelTuning;
  std::vector<Ref<SceneObject>> wheelObjects;
  Ref<Rigidbody> carrier;  // the body this one rides on while kinematic
  btRigidBody* carrierBody = nullptr;
  bool engineRunning = false;
  bool canControl = false;
  bool controllerEnabled = true;
  bool reportedMissing = false;
  bool wasKinematic = false;
  float speed = 0;

  bool accepting() const { return engineRunning && canControl && controllerEnabled; }

  // Static compression of a spring under an even share of the weight.
  float Sag() const {
    const float n = static_cast<float>(std::max<size_t>(1, tuning.wheels.size()));
    const float sag = kGravity / (n * std::max(1.0f, tuning.suspensionStiffness));
    return std::min(sag, 0.9f * std::min(tuning.suspensionRestLength, tuning.maxSuspensionTravel));
  }
  // Where the suspension is attached, in the body's frame (centred on the centre of mass).
  btVector3 Connection(const WheelSpec& w) const {
    return Bt(w.center + Vec3(0, tuning.suspensionRestLength - Sag(), 0) - tuning.centerOfMass);
  }

  Rigidbody* Body() {
    if (!rigidbody) rigidbody = owner.gameObject()->GetComponent<Rigidbody>();
    return rigidbody.get();
  }

  void Register() {
    physics = PhysicsExtension::Find();
    if (!physics || !Body()) {
      if (!reportedMissing)
        engine::Log::Error("Vehicle \"" + owner.gameObject()->name() + "\" needs " +
                           (physics ? "a Rigidbody on its object" : "the physics world"));
      reportedMissing = true;
      physics = nullptr;
      return;
    }
    physics->AddAction(this);
  }

  void Unregister() {
    if (physics) physics->RemoveAction(this);
    physics = nullptr;
  }

  bool EnsureVehicle() {
    Rigidbody* rb = Body();
    btRigidBody* body = rb ? PhysicsExtension::BodyOf(*rb) : nullptr;
    if (!body || !physics) {
      vehicle.reset();
      chassis = nullptr;
      return false;
    }
    if (body == chassis && vehicle) return true;
    chassis = body;
    wheelTuning.m_suspensionStiffness = tuning.suspensionStiffness;
    wheelTuning.m_suspensionCompression = tuning.dampingCompression;
    wheelTuning.m_suspensionDamping = tuning.dampingRelaxation;
    wheelTuning.m_maxSuspensionTravelCm = tuning.maxSuspensionTravel * 100;
    wheelTuning.m_frictionSlip = tuning.frictionSlip;
    wheelTuning.m_maxSuspensionForce = tuning.maxSuspensionForce;
    raycaster = std::make_unique<VehicleRaycaster>(physics->dynamicsWorld(), *body);
    vehicle = std::make_unique<btRaycastVehicle>(wheelTuning, body, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    for (const WheelSpec& wheel : tuning.wheels) {
      btWheelInfo& w =
          vehicle->addWheel(Connection(wheel), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            tuning.suspensionRestLength, wheel.radius, wheelTuning, wheel.steered);
      w.m_rollInfluence = tuning.rollInfluence;
      w.m_raycastInfo.m_suspensionLength = tuning.suspensionRestLength - Sag();
    }
    // A fast vehicle must not pass through thin walls between two steps.
    body->setCcdMotionThreshold(0.3f);
    body->setCcdSweptSphereRadius(0.25f);
    return true;
  }

  void updateAction(btCollisionWorld*, btScalar dt) override {
    if (!EnsureVehicle() || !chassis->isInWorld()) return;
    const bool kinematic = chassis->isKinematicObject();
    const bool accepts = accepting() && !kinematic;
    const VehicleInput input = accepts ? VehicleControls::Read() : VehicleInput{};
    const btVector3 forward = chassis->getWorldTransform().getBasis().getColumn(2);
    speed = kinematic ? 0 : forward.dot(chassis->getLinearVelocity());
    model.Step(input, accepts, speed, dt);
    const int n = vehicle->getNumWheels();
    for (int i = 0; i < n; ++i) {
      if (tuning.wheels[i].steered) vehicle->setSteeringValue(glm::radians(model.steerAngle()), i);
    }
    if (kinematic) return;  // held: the wheels keep their last suspension state
    for (int i = 0; i < n; ++i) {
      const WheelCommand& c = model.wheels()[i];
      vehicle->applyEngineForce(c.engineForce, i);
      // Bullet's brake is the largest rolling impulse of one step.
      vehicle->setBrake(c.brakeForce * dt, i);
      vehicle->getWheelInfo(i).m_frictionSlip = c.frictionSlip;
    }
    const VehicleInput& applied = model.appliedInput();
    if (applied.throttle > 0 || applied.brake > 0) chassis->activate();
    if (!chassis->isActive()) return;  // asleep at rest
    vehicle->updateVehicle(dt);
  }
  void debugDraw(btIDebugDraw*) override {}

  // A kinematic vehicle carried by another body (the car on the truck) must not collide with
  // it: a kinematic body would push its carrier away.
  void UpdateRiding() {
    Rigidbody* rb = rigidbody.get();
    Rigidbody* wanted = nullptr;
    if (rb && chassis && rb->isKinematic()) {
      if (SceneObject* parent = owner.gameObject()->parent())
        wanted = parent->GetComponentInParent<Rigidbody>();
    }
    btRigidBody* wantedBody = wanted ? PhysicsExtension::BodyOf(*wanted) : nullptr;
    if (wantedBody == carrierBody && carrier.get() == wanted) return;
    if (carrierBody && chassis) {
      chassis->setIgnoreCollisionCheck(carrierBody, false);  // compares the pointer only
      if (carrier) carrierBody->setIgnoreCollisionCheck(chassis, false);
    }
    carrier = wanted;
    carrierBody = wantedBody;
    if (!carrierBody || !chassis) return;
    chassis->setIgnoreCollisionCheck(carrierBody, true);
    carrierBody->setIgnoreCollisionCheck(chassis, true);
    // Contacts found before are dropped, not solved once more.
    if (chassis->getBroadphaseHandle() && physics) {
      btDynamicsWorld& world = physics->dynamicsWorld();
      world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
          chassis->getBroadphaseHandle(), world.getDispatcher());
    }
  }

  // Raycast wheels stop a vehicle's motion after each step has moved it, so on a slope it
  // would creep downhill while braked. A held vehicle gets the static friction that cancels
  // the slope's pull, as much as its tyres can give.
  void ApplySlopeHold() {
    if (!vehicle || !chassis || !chassis->isInWorld() || chassis->isKinematicObject()) return;
    if (!model.holding() || !chassis->isActive() || chassis->getInvMass() <= 0) return;
    btVector3 normal(0, 0, 0);
    int touching = 0;
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
      const btWheelInfo& w = vehicle->getWheelInfo(i);
      if (!w.m_raycastInfo.m_isInContact) continue;
      normal += w.m_raycastInfo.m_contactNormalWS;
      ++touching;
    }
    if (touching * 2 < vehicle->getNumWheels() || normal.length2() < 1e-6f) return;
    normal.normalize();
    const float mass = 1.0f / chassis->getInvMass();
    const btVector3 g = chassis->getGravity();
    const btVector3 pull = (g - normal * g.dot(normal)) * mass;
    const float grip = tuning.frictionSlip * std::max(0.0f, -g.dot(normal)) * mass;
    btVector3 hold = -pull;
    if (hold.length() > grip) hold *= grip / hold.length();
    chassis->applyCentralForce(hold);
  }

  // A vehicle resting on its wheels carries, after each step, the upward impulse that meets the
  // next step's gravity. Released from a hold at rest (velocities zeroed), it gets that back so
  // it does not sag onto its springs and bounce.
  void ResumeFromHold(float dt) {
    if (!vehicle || !chassis || chassis->isKinematicObject()) return;
    int touching = 0;
    for (int i = 0; i < vehicle->getNumWheels(); ++i)
      touching += vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    if (touching * 2 < vehicle->getNumWheels()) return;
    if (chassis->getLinearVelocity().length2() > 1e-8f) return;  // not a release at rest
    chassis->setLinearVelocity(-chassis->getGravity() * dt);
  }

  void UpdateWheelVisuals() {
    if (!vehicle) return;
    engine::Transform& root = owner.transform();
    const Vec3 rootPosition = root.position();
    const Quat rootRotation = root.rotation();
    for (int i = 0; i < vehicle->getNumWheels() && i < static_cast<int>(wheelObjects.size()); ++i) {
      SceneObject* wheel = wheelObjects[i].get();
      if (!wheel) continue;
      const btWheelInfo& w = vehicle->getWheelInfo(i);
      const btVector3& c = w.m_chassisConnectionPointCS;
      const Vec3 local = Vec3(c.x(), c.y(), c.z()) + tuning.centerOfMass -
                         Vec3(0, w.m_raycastInfo.m_suspensionLength, 0);
      const float spin = std::fmod(w.m_rotation, kTwoPi);
      const Quat turn =
          glm::angleAxis(w.m_steering, engine::kUp) * glm::angleAxis(spin, engine::kRight);
      wheel->transform().SetPositionAndRotation(rootPosition + rootRotation * local,
                                                rootRotation * turn);
    }
  }
};

VehicleDrive::VehicleDrive(const VehicleTuning& tuning)
    : impl_(std::make_unique<Impl>(*this, tuning)) {}

VehicleDrive::~VehicleDrive() {
  if (impl_) impl_->Unregister();
}

void VehicleDrive::StartEngine() {
  if (impl_->engineRunning) return;
  impl_->engineRunning = true;
  if (impl_->chassis) impl_->chassis->activate();
}
void VehicleDrive::KillEngine() {
  impl_->engineRunning = false;
}
bool VehicleDrive::isEngineRunning() const {
  return impl_->engineRunning;
}

void VehicleDrive::SetCanControl(bool canControl) {
  impl_->canControl = canControl;
  if (canControl && impl_->chassis) impl_->chassis->activate();
}
bool VehicleDrive::canControl() const {
  return impl_->canControl;
}

void VehicleDrive::SetControllerEnabled(bool enabled) {
  impl_->controllerEnabled = enabled;
}
bool VehicleDrive::controllerEnabled() const {
  return impl_->controllerEnabled;
}
bool VehicleDrive::drivenByPlayer() const {
  return impl_->accepting();
}

const VehicleTuning& VehicleDrive::tuning() const {
  return impl_->tuning;
}
float VehicleDrive::speed() const {
  return impl_->speed;
}
float VehicleDrive::steerAngle() const {
  return impl_->model.steerAngle();
}
float VehicleDrive::steerLimit() const {
  return impl_->model.SteerLimit(impl_->speed);
}
VehicleInput VehicleDrive::appliedInput() const {
  return impl_->model.appliedInput();
}
bool VehicleDrive::holding() const {
  return impl_->model.holding();
}
int VehicleDrive::wheelCount() const {
  return static_cast<int>(impl_->tuning.wheels.size());
}

bool VehicleDrive::wheelOnGround(int index) const {
  if (!impl_->vehicle || index < 0 || index >= impl_->vehicle->getNumWheels()) return false;
  return impl_->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

void VehicleDrive::SetWheelObject(int index, SceneObject* wheel) {
  if (index < 0 || index >= wheelCount()) {
    engine::Log::Error("Vehicle \"" + gameObject()->name() + "\" has no wheel " +
                       std::to_string(index));
    return;
  }
  if (static_cast<int>(impl_->wheelObjects.size()) < wheelCount())
    impl_->wheelObjects.resize(static_cast<size_t>(wheelCount()));
  impl_->wheelObjects[static_cast<size_t>(index)] = wheel;
}

namespace {
// The live vehicles of the process, as the renderer keeps its live renderers.
std::vector<VehicleDrive*>& ActiveList() {
  static std::vector<VehicleDrive*> list;
  return list;
}
void Forget(VehicleDrive* v) {
  auto& list = ActiveList();
  list.erase(std::remove(list.begin(), list.end(), v), list.end());
}
}  // namespace

const std::vector<VehicleDrive*>& VehicleDrive::Active() {
  return ActiveList();
}

void VehicleDrive::OnEnable() {
  impl_->Register();
  Forget(this);
  ActiveList().push_back(this);
}
void VehicleDrive::OnDisable() {
  impl_->Unregister();
  Forget(this);
}

void VehicleDrive::OnDestroy() {
  impl_->Unregister();
  Forget(this);
  if (impl_->carrier && impl_->carrierBody && impl_->chassis)
    impl_->carrierBody->setIgnoreCollisionCheck(impl_->chassis, false);
}

void VehicleDrive::OnFixedStep() {
  if (!impl_->physics) return;
  impl_->EnsureVehicle();
  const bool kinematic = impl_->chassis && impl_->chassis->isKinematicObject();
  if (impl_->wasKinematic && !kinematic) impl_->ResumeFromHold(engine::Time::fixedDeltaTime());
  impl_->wasKinematic = kinematic;
  impl_->UpdateRiding();
  impl_->ApplySlopeHold();
}

// The wheels are only looked at: nothing to do while nothing draws.
void VehicleDrive::OnLateStep() {
  if (engine::Presentation::drawn()) impl_->UpdateWheelVisuals();
}

}  // namespace vehicle
