#pragma once
// Where the car goes around a held truck, in the truck's frame: the staging point straight
// behind it (from where a car drives in along the truck's axis), the loading point (behind the
// open ramp's foot, where the car is lined up), the deck point (up the ramp, a little ahead of
// the deck's middle: driving there takes the car into the loading triggers) and the back-off
// point behind the ramp that an unloaded car reverses to before it drives on.
#include "content/LoadingGearBuilder.h"
#include "platform/engine/Math.h"

namespace content {

struct StagePlaces {
  engine::Vec3 staging{0};
  engine::Vec3 loading{0};
  engine::Vec3 deck{0};
  engine::Vec3 backOff{0};
  engine::Vec3 forward{0, 0, 1};  // the truck's facing
  float loadingZ = 0;             // the loading point's place along the truck (its frame)
};

// The deck point this far ahead of the deck's middle.
inline constexpr float kDeckGoalAhead = 1.0f;
// Staging point this far behind the loading point.
inline constexpr float kStagingDistance = 12;
// Back-off point this far behind the ramp's foot; an unloaded car counts as clear of the truck
// once it is kClearDistance behind the foot.
inline constexpr float kBackOffDistance = 10;
inline constexpr float kClearDistance = 9;

StagePlaces StagePlacesAround(const engine::Vec3& truckPosition, const engine::Quat& truckRotation,
                              const TruckGearLayout& gear);

// A point in the truck's frame (x right, z forward) from a world point.
engine::Vec3 InTruckFrame(const engine::Vec3& truckPosition, const engine::Quat& truckRotation,
                          const engine::Vec3& world);

}  // namespace content
