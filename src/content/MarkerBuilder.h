#pragma once
// Parking markers of the gameplay scene, built in code:
//   root (tag "TruckParking" or "CarParking", inactive): BoxCollider trigger standing on the
//     ground at the bay's middle, FireWorks; the painted bay and its glow when visuals are on
//     "ConfettiBurst0", "ConfettiBurst1": burst emitters at two corners (FireWorks bursts)
//     "ConfettiFountain0", "ConfettiFountain1": fountains at the other two (FireWorks fountains)
//     "cameraRot": a celebration camera looking at the bay (FireWorks cameraRot), inactive
// The marker's origin is on the ground at the bay's middle: a vehicle set down on it keeps
// its own height. The trigger is smaller than the bay so that a vehicle counts as parked when
// it has reached the bay's middle.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Render.h"

namespace engine {
class SceneObject;
}
class FireWorks;

struct MarkerSpec {
  std::string name;
  std::string tag;
  engine::Vec2 bay{4.2f, 13};    // painted bay, x by z
  engine::Vec3 volume{3, 3, 4};  // trigger box, standing on the ground
  bool visuals = true;
};

MarkerSpec TruckParkingMarkerSpec();  // "truckParkFbx", "TruckParking"
MarkerSpec CarParkingMarkerSpec();    // "carParkFbx", "CarParking"

engine::SceneObject* BuildParkingMarker(const MarkerSpec& marker,
                                        engine::SceneObject* parent = nullptr);

// An inactive confetti emitter below `parent`; `fireWorks` lists it as a burst or a fountain.
engine::SceneObject* AddConfetti(FireWorks& fireWorks, engine::SceneObject* parent,
                                 std::string name, engine::Vec3 localPosition,
                                 engine::ParticleEmitter::Kind kind);
