/*
 * Rays cast from the driven vehicle's bumpers are reduced each frame to one nearest distance, and
 * both the beep and the bar follow from it. OnUpdate clears that distance first, so a frame that
 * looks nowhere or hits nothing ends silent with the bar hidden. Switched off, the update still
 * runs, but with an empty target.
 */
#include "gameplay/ParkingSensor.h"

#include <algorithm>
#include <cmath>

#include "core/StoredKeys.h"
#include "gameplay/GuidanceTarget.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/vehicle/VehicleDrive.h"

namespace {

constexpr float kSensorHeight = 0.6f;     // above the vehicle's origin
constexpr float kReversingSpeed = -0.2f;  // m/s
constexpr int kRaysPerEnd = 3;            // left, middle and right of the bumper
constexpr int kOwnPartsSkipped = 4;       // how many of its own colliders a ray may pass

// Climbs the parent chain, so the vehicle itself and parts nested at any depth count; a null
// object gives false.
bool PartOf(const engine::SceneObject* object, const engine::SceneObject& vehicle) {
  for (; object; object = object->parent())
    if (object == &vehicle) return true;
  return false;
}

}  // namespace

std::optional<float> ParkingSensor::BeepInterval(float metres) {
  // Written as a negated test so that a NaN distance is turned away too.
  if (!(metres <= kRange)) return std::nullopt;
  if (metres <= kSolidBelow) return kFastestBeep;
  // Linear between the two ends: 1.7 m gives t = 1.3 / 2.6 = 0.5, so 0.08 + 0.5 * 0.82 = 0.49 s.
  const float t = (metres - kSolidBelow) / (kRange - kSolidBelow);
  return kFastestBeep + t * (kSlowestBeep - kFastestBeep);
}

float ParkingSensor::BarFill(float metres) {
  return 1 - std::clamp((metres - kSolidBelow) / (kRange - kSolidBelow), 0.0f, 1.0f);
}

engine::Color ParkingSensor::BarColor(float metres) {
  // The limits are strict: exactly 1 m is yellow and exactly 2 m is green.
  if (metres < 1) return {0.9f, 0.15f, 0.1f, 1};
  if (metres < 2) return {1, 0.8f, 0.1f, 1};
  return {0.2f, 0.8f, 0.3f, 1};
}

std::optional<float> ParkingSensor::Look(engine::SceneObject& vehicle, float halfLength,
                                         float halfWidth, float end) {
  const engine::Transform& t = vehicle.transform();
  const engine::Vec3 direction = t.forward() * end;
  std::optional<float> nearest;
  for (int i = 0; i < kRaysPerEnd; ++i) {
    // i - 1 runs over -1, 0 and 1, so a half width of 1 m puts the rays at -0.8, 0 and 0.8 m.
    const float across = halfWidth * 0.8f * static_cast<float>(i - 1);
    engine::Vec3 origin = t.TransformPoint({across, kSensorHeight, end * halfLength});
    float travelled = 0;
    // A ray passes the vehicle's own parts (its gate, the car it carries) and goes on.
    for (int skip = 0; skip <= kOwnPartsSkipped; ++skip) {
      engine::RaycastHit hit;
      if (!engine::Physics::Raycast(origin, direction, kRange - travelled, hit)) break;
      if (!PartOf(hit.collider->gameObject(), vehicle)) {
        const float d = travelled + hit.distance;
        if (!nearest || d < *nearest) nearest = d;
        break;
      }
      // Restarts 1 cm past the surface just hit, or the ray could hit it again. An own part at 0.5
      // m leaves 2.49 m to search, and travelled keeps the result measured from the bumper. A
      // fifth own part ends the ray without a result.
      travelled += hit.distance + 0.01f;
      origin = hit.point + direction * 0.01f;
    }
  }
  return nearest;
}

void ParkingSensor::OnStart() {
  switchedOn_ = StoredKeys::ParkingSensors.Get() != 0;
}

void ParkingSensor::OnUpdate() {
  nearest_.reset();
  const GuidanceTarget goal = switchedOn_ ? CurrentGuidanceTarget() : GuidanceTarget();
  if (goal.vehicle && goal.drive) {
    // Braking below 0.5 m/s already counts as reversing, so the rear rays look before the vehicle
    // rolls backwards.
    const bool reversing = goal.drive->speed() < kReversingSpeed ||
                           (goal.drive->appliedInput().brake > 0 && goal.drive->speed() < 0.5f);
    const bool nearTarget = goal.target && goal.Distance() < kNearTarget;
    float halfLength = 0, halfWidth = 0;
    for (const vehicle::BodyBox& box : goal.drive->tuning().body) {
      // The farthest reach from the origin, used for both ends: centre z -1 with size 4 gives 1 +
      // 2 = 3.
      halfLength = std::max(halfLength, std::fabs(box.center.z) + box.size.z * 0.5f);
      halfWidth = std::max(halfWidth, std::fabs(box.center.x) + box.size.x * 0.5f);
    }
    auto consider = [&](std::optional<float> d) {
      if (d && (!nearest_ || *d < *nearest_)) nearest_ = d;
    };
    if (reversing || nearTarget) consider(Look(*goal.vehicle, halfLength, halfWidth, -1));
    if (nearTarget && !reversing) consider(Look(*goal.vehicle, halfLength, halfWidth, 1));
  }

  const std::optional<float> interval = nearest_ ? BeepInterval(*nearest_) : std::nullopt;
  sinceBeep_ += engine::Time::deltaTime();
  if (!interval) {
    sinceBeep_ = kSlowestBeep;  // the first obstacle seen beeps at once
  } else if (sinceBeep_ >= *interval) {
    sinceBeep_ = 0;
    if (beeper && beep) beeper->PlayOneShot(beep);
  }
  if (bar) {
    engine::SceneObject* barObject = bar->gameObject();
    if (barObject->activeSelf() != interval.has_value()) barObject->SetActive(interval.has_value());
    // An interval exists only when nearest_ holds a value, so it can be read here.
    if (interval) {
      bar->setFillAmount(BarFill(*nearest_));
      bar->color = BarColor(*nearest_);
    }
  }
}
