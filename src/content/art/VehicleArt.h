#pragma once
// The low-poly looks of the vehicles: car transporters (cab, chassis, deck with guard rails and
// portal frames, a rear ramp gate on a hinge) and five cars of their own shapes and colours.
// Paint lives in the vertex colours, so every body is one mesh and one draw with the shared
// vehicle material. Axes: +z forward, +y up, +x right; the origin is on the ground between the
// wheels.
#include <vector>

#include "platform/engine/Render.h"

namespace engine {
class SceneObject;
}

namespace art {

inline constexpr int kTruckLooks = 4;
inline constexpr int kCarLooks = 5;

struct WheelSet {
  engine::MeshPtr mesh;                 // one wheel, axle along x, centred on its hub
  std::vector<engine::Vec3> positions;  // hub centres
  float radius = 0.5f;
};

struct TruckMeshes {
  engine::MeshPtr body;  // cab, chassis, deck, rails and frames
  engine::MeshPtr ramp;  // the gate, standing up from its hinge (closed) along +y
  WheelSet wheels;
  engine::Vec3 rampHinge{0};  // where the gate turns about the x axis
  float rampLength = 2.6f;
  float deckHeight = 1.35f;    // top of the loading deck
  engine::Vec3 deckCentre{0};  // middle of the deck's top, where a carried car stands
};

struct CarMeshes {
  engine::MeshPtr body;
  WheelSet wheels;
  engine::Vec3 size{1.8f, 1.4f, 4.4f};  // overall, for colliders
};

// Looks are chosen by id, wrapping around.
TruckMeshes MakeTruckMeshes(int look);
CarMeshes MakeCarMeshes(int look);
// White, lit: the vertex colours carry the paint.
const engine::MaterialPtr& VehicleMaterial();

// Ramp angles (degrees about x): closed stands up, open reaches the ground behind the deck.
inline constexpr float kRampClosedAngle = 0;
float RampOpenAngle(const TruckMeshes& truck);

// Decorative models (no physics): a root with the body and wheels; the truck's child "Ramp" is
// the hinged gate. Used by the showcase and by vehicle prefabs under their physics root.
engine::SceneObject* BuildTruckModel(engine::SceneObject* parent, int look);
engine::SceneObject* BuildCarModel(engine::SceneObject* parent, int look);

}  // namespace art
