#include "content/level/CurrentGoal.h"

#include <cmath>

#include "content/LoadingGearBuilder.h"
#include "content/level/StagePlaces.h"
#include "content/level/VehicleParts.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleDrive.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Goal volumes (half sizes across, up, along): the vehicle stops with its origin inside, by
// which time its body has long touched the marker's trigger.
constexpr Vec3 kMarkerVolume{1.0f, 2.5f, 1.0f};
constexpr Vec3 kWaypointVolume{1.6f, 3.0f, 1.8f};
// How far to the side of the truck's axis a car counts as lined up behind it.
constexpr float kLinedUpWidth = 2.5f;
// A car this close to the truck's axis and facing along it is on its way up the ramp.
constexpr float kOnAxisWidth = 1.0f;
constexpr float kOnAxisHeading = 0.95f;
// While backing off the deck, the goal stays this far behind the car: near enough that the
// autopilot reverses to it.
constexpr float kReverseLead = 8;

// Remembers on the car that it has backed clear of the truck, so that driving on towards its
// marker (which may bring it nearer the truck again) never sends it back to reversing.
class ClearOfTruck final : public engine::Component {};

bool Driven(SceneObject* vehicle, VehicleParts& parts) {
  auto* drive = vehicle ? parts.Drive(*vehicle) : nullptr;
  return drive && drive->isActiveAndEnabled() && drive->drivenByPlayer();
}

vehicle::AutopilotGoal MarkerGoal(SceneObject& marker) {
  vehicle::AutopilotGoal g;
  g.position = marker.transform().position();
  g.forward = marker.transform().forward();
  g.halfExtents = kMarkerVolume;
  return g;
}

vehicle::AutopilotGoal PointGoal(const Vec3& position, const Vec3& forward, Vec3 volume) {
  vehicle::AutopilotGoal g;
  g.position = position;
  g.forward = forward;
  g.halfExtents = volume;
  return g;
}

// The car to be driven onto the held truck.
vehicle::AutopilotGoal LoadingGoal(SceneObject& car, SceneObject& truck, VehicleParts& parts) {
  const engine::Transform& t = truck.transform();
  const TruckGearLayout gear = parts.Gear(truck);
  const StagePlaces places = StagePlacesAround(t.position(), t.rotation(), gear);
  const Vec3 local = InTruckFrame(t.position(), t.rotation(), car.transform().position());
  // Lined up behind the ramp, or already on the way up it along the truck's axis.
  const engine::Vec3 heading = glm::inverse(t.rotation()) * car.transform().forward();
  const bool onTheWayIn =
      std::fabs(local.x) < kOnAxisWidth && heading.z > kOnAxisHeading && local.z < gear.deckFrontZ;
  const bool linedUp =
      std::fabs(local.x) < kLinedUpWidth && (local.z < places.loadingZ - 3.0f || onTheWayIn);
  if (linedUp) return PointGoal(places.deck, places.forward, kMarkerVolume);
  return PointGoal(places.staging, places.forward, kWaypointVolume);
}

// The unloaded car: first straight back off the deck and down the ramp (to a point that stays
// a little behind it, so that it reverses rather than turns) until it is clear of the ramp, then to
// its marker.
std::optional<vehicle::AutopilotGoal> UnloadedCarGoal(SceneObject& car, SceneObject* truck,
                                                      SceneObject* marker, VehicleParts& parts) {
  if (truck && truck->activeInHierarchy() && !car.GetComponent<ClearOfTruck>()) {
    const engine::Transform& t = truck->transform();
    const TruckGearLayout gear = parts.Gear(*truck);
    const Vec3 local = InTruckFrame(t.position(), t.rotation(), car.transform().position());
    const bool onOrAtTruck = std::fabs(local.x) < kLinedUpWidth &&
                             local.z > gear.rampFootZ - kClearDistance &&
                             local.z < gear.deckFrontZ + 1.0f;
    if (onOrAtTruck) {
      const StagePlaces places = StagePlacesAround(t.position(), t.rotation(), gear);
      return PointGoal(t.position() + places.forward * (local.z - kReverseLead), places.forward,
                       kMarkerVolume);
    }
    car.AddComponent<ClearOfTruck>();
  }
  if (marker && marker->activeInHierarchy()) return MarkerGoal(*marker);
  return std::nullopt;
}

}  // namespace

std::optional<vehicle::AutopilotGoal> CurrentGoal() {
  VehicleParts fresh;
  return CurrentGoal(fresh);
}

std::optional<vehicle::AutopilotGoal> CurrentGoal(VehicleParts& parts) {
  GameManager* director = GameManager::Instance.get();
  if (!director) return std::nullopt;
  SceneObject* truck = director->truck.get();
  SceneObject* car = director->car.get();
  if (car && Driven(car, parts)) {
    if (director->isTruckParkingPointActive && truck) return LoadingGoal(*car, *truck, parts);
    return UnloadedCarGoal(*car, truck, director->carParkFbx.get(), parts);
  }
  if (truck && Driven(truck, parts)) {
    SceneObject* marker = director->truckParkFbx.get();
    if (marker && marker->activeInHierarchy()) return MarkerGoal(*marker);
  }
  return std::nullopt;
}

void InstallCurrentGoalSource() {
  vehicle::Autopilot::SetDefaultGoalSource(
      [parts = VehicleParts()]() mutable { return CurrentGoal(parts); });
}

}  // namespace content
