/*
 * Builds low-poly trucks and cars from tables of colours and sizes. The Make functions turn a look
 * index into meshes and mounting points, and the Build functions hang those on scene objects.
 * Models stand with the ground at y = 0 and their front towards +z. Wheels and the truck's ramp
 * are separate meshes on separate objects, so they can move on their own, while everything else is
 * merged into one body mesh. Colours are stored in the vertices, which lets all parts share one
 * white material.
 */
#include "content/art/VehicleArt.h"

#include <cmath>

#include "platform/engine/MeshBuilder.h"
#include "platform/engine/SceneObject.h"

namespace art {

using engine::Axis;
using engine::MeshBuilder;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kGlass{0.16f, 0.22f, 0.3f, 1};
const Vec4 kSteel{0.42f, 0.44f, 0.47f, 1};
const Vec4 kDarkSteel{0.2f, 0.21f, 0.23f, 1};
const Vec4 kTyre{0.1f, 0.1f, 0.11f, 1};
const Vec4 kHub{0.72f, 0.74f, 0.78f, 1};
const Vec4 kHeadlight{1.0f, 0.96f, 0.8f, 1};
const Vec4 kTaillight{0.85f, 0.1f, 0.08f, 1};
const Vec4 kAmber{1.0f, 0.62f, 0.1f, 1};

struct TruckLook {
  Vec4 cab;
  Vec4 stripe;
  Vec4 frame;
};
const TruckLook kTruckPalette[kTruckLooks] = {
    {{0.95f, 0.45f, 0.1f, 1}, {1, 1, 1, 1}, {0.95f, 0.45f, 0.1f, 1}},
    {{0.15f, 0.4f, 0.8f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.75f, 0.77f, 0.8f, 1}},
    {{0.85f, 0.15f, 0.15f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.3f, 0.3f, 0.32f, 1}},
    {{0.2f, 0.6f, 0.3f, 1}, {1.0f, 0.85f, 0.2f, 1}, {0.2f, 0.6f, 0.3f, 1}},
};

// One row describes a whole car, and the other parts are placed relative to these sizes. An accent
// equal to the paint means that no stripe is drawn.
struct CarLook {
  Vec4 paint;
  Vec3 body;     // lower body size
  float lift;    // ground to the body's bottom
  Vec3 cabin;    // glass house size
  float cabinZ;  // its centre along the car
  float wheelRadius;
  bool bed;  // pick-up bed behind the cabin
  bool spoiler;
  Vec4 accent;
};
// Rows are picked by index, so changing their order changes which car an existing look number
// gives.
const CarLook kCarShapes[kCarLooks] = {
    // sedan
    {{0.85f, 0.12f, 0.12f, 1},
     {1.8f, 0.62f, 4.4f},
     0.3f,
     {1.6f, 0.55f, 2.2f},
     -0.2f,
     0.34f,
     false,
     false,
     {0.85f, 0.12f, 0.12f, 1}},
    // hatchback
    {{0.15f, 0.45f, 0.9f, 1},
     {1.75f, 0.64f, 3.8f},
     0.3f,
     {1.6f, 0.62f, 2.1f},
     -0.6f,
     0.33f,
     false,
     false,
     {0.95f, 0.95f, 0.95f, 1}},
    // off-roader
    {{0.2f, 0.45f, 0.25f, 1},
     {1.95f, 0.8f, 4.6f},
     0.42f,
     {1.85f, 0.75f, 2.9f},
     -0.55f,
     0.44f,
     false,
     false,
     {0.15f, 0.15f, 0.15f, 1}},
    // pick-up
    {{1.0f, 0.78f, 0.15f, 1},
     {1.9f, 0.72f, 5.0f},
     0.4f,
     {1.8f, 0.7f, 1.7f},
     0.55f,
     0.42f,
     true,
     false,
     {0.2f, 0.2f, 0.2f, 1}},
    // sports car
    {{0.95f, 0.95f, 0.97f, 1},
     {1.9f, 0.5f, 4.4f},
     0.22f,
     {1.5f, 0.42f, 1.7f},
     -0.35f,
     0.33f,
     false,
     true,
     {0.1f, 0.35f, 0.85f, 1}},
};

// The wheel is centred on its axle, which runs along x, so turning its object about x rolls it in
// place. The hub is 6% wider than the tyre and so shows on both sides.
engine::MeshPtr WheelMesh(float radius, float width) {
  MeshBuilder b;
  b.SetColor(kTyre).Cylinder(Vec3(0), radius, width, 14, Axis::X);
  b.SetColor(kHub).Cylinder(Vec3(0), radius * 0.55f, width * 1.06f, 10, Axis::X);
  return b.Build("Wheel");
}

}  // namespace

const engine::MaterialPtr& VehicleMaterial() {
  // Made on first use and shared by all vehicles, so changing it would recolour every one of them.
  static const engine::MaterialPtr material = engine::Material::Make("Vehicle", Vec4(1));
  return material;
}

TruckMeshes MakeTruckMeshes(int look) {
  // Wraps any index into the table, negative ones included: -1 picks the last look.
  const TruckLook& l = kTruckPalette[((look % kTruckLooks) + kTruckLooks) % kTruckLooks];
  TruckMeshes t;
  const float wheelR = 0.55f;
  MeshBuilder b;
  // Chassis and fenders.
  b.SetColor(kDarkSteel).Box({0, 0.95f, -0.2f}, {1.3f, 0.35f, 11.8f});
  b.SetColor(kDarkSteel).Box({0, 0.45f, 6.0f}, {2.5f, 0.4f, 0.35f});  // bumper
  // Cab.
  b.SetColor(l.cab).BevelBox({0, 2.25f, 4.6f}, {2.5f, 2.7f, 2.6f}, 0.22f);
  // Slightly wider than the cab, 2.54 against 2.5, so the stripe shows by 0.02 on each side
  // instead of lying hidden inside.
  b.SetColor(l.stripe).Box({0, 1.55f, 4.6f}, {2.54f, 0.18f, 2.3f});
  b.SetColor(kGlass).Box({0, 2.95f, 5.86f}, {2.2f, 1.0f, 0.1f});     // windscreen
  // One box runs right through the cab and sticks out by 0.03 on both sides, which makes two
  // windows from one part.
  b.SetColor(kGlass).Box({0, 2.95f, 4.9f}, {2.56f, 0.8f, 1.3f});     // side windows
  b.SetColor(kDarkSteel).Box({0, 1.3f, 5.9f}, {1.6f, 0.6f, 0.08f});  // grille
  b.SetColor(kHeadlight).Box({-0.95f, 1.15f, 5.92f}, {0.4f, 0.25f, 0.06f});
  b.SetColor(kHeadlight).Box({0.95f, 1.15f, 5.92f}, {0.4f, 0.25f, 0.06f});
  b.SetColor(kAmber).Box({0, 3.66f, 4.9f}, {1.2f, 0.12f, 0.25f});          // roof lights
  b.SetColor(kDarkSteel).Box({-1.35f, 2.6f, 5.5f}, {0.12f, 0.35f, 0.1f});  // mirrors
  b.SetColor(kDarkSteel).Box({1.35f, 2.6f, 5.5f}, {0.12f, 0.35f, 0.1f});
  // Loading deck with its guard rails.
  const float deckTop = 1.35f, deckBack = -6.0f, deckFront = 3.2f;
  // The deck runs from -6 to 3.2, so it is 9.2 long with its middle at -1.4.
  const float deckLength = deckFront - deckBack, deckMid = (deckFront + deckBack) * 0.5f;
  // The plate is 0.16 thick and centred 0.08 below deckTop, so its upper face lies exactly at the
  // height reported as deckHeight.
  b.SetColor(kSteel).Box({0, deckTop - 0.08f, deckMid}, {2.5f, 0.16f, deckLength});
  b.SetColor(kDarkSteel).Box({-0.62f, deckTop + 0.01f, deckMid}, {0.5f, 0.02f, deckLength - 0.2f});
  b.SetColor(kDarkSteel).Box({0.62f, deckTop + 0.01f, deckMid}, {0.5f, 0.02f, deckLength - 0.2f});
  for (float x : {-1.2f, 1.2f}) {
    b.SetColor(l.frame).Box({x, deckTop + 0.55f, deckMid}, {0.1f, 0.1f, deckLength});
    // Portal frames over the deck and posts along it.
    for (float z : {deckBack + 0.15f, deckMid, deckFront - 0.15f})
      b.SetColor(l.frame).Box({x, deckTop + 1.25f, z}, {0.14f, 2.5f, 0.14f});
    // Posts stand at -4.5, -3, -1.5, 0 and 1.5. The next would be at 3, past the limit of 2.7,
    // which keeps them clear of the front portal.
    for (float z = deckBack + 1.5f; z < deckFront - 0.5f; z += 1.5f)
      b.SetColor(l.frame).Box({x, deckTop + 0.3f, z}, {0.08f, 0.6f, 0.08f});
  }
  // These beams use the same three z values as the tall posts above, so each one joins a pair into
  // a portal. Change both lists together.
  for (float z : {deckBack + 0.15f, deckMid, deckFront - 0.15f})
    b.SetColor(l.frame).Box({0, deckTop + 2.45f, z}, {2.5f, 0.14f, 0.18f});
  b.SetColor(l.frame).Box({-1.2f, deckTop + 2.45f, deckMid}, {0.12f, 0.12f, deckLength});
  b.SetColor(l.frame).Box({1.2f, deckTop + 2.45f, deckMid}, {0.12f, 0.12f, deckLength});
  b.SetColor(kDarkSteel).Box({0, 2.1f, deckFront + 0.05f}, {2.3f, 1.4f, 0.1f});  // headboard
  // Fenders and tail lights.
  for (float z : {-2.55f, -3.85f})
    for (float x : {-1.05f, 1.05f}) b.SetColor(kDarkSteel).Box({x, 1.2f, z}, {0.6f, 0.08f, 1.3f});
  b.SetColor(kTaillight).Box({-1.1f, 1.0f, deckBack - 0.02f}, {0.3f, 0.18f, 0.05f});
  b.SetColor(kTaillight).Box({1.1f, 1.0f, deckBack - 0.02f}, {0.3f, 0.18f, 0.05f});
  t.body = b.Build("TruckBody");

  // The ramp is modelled upright with its lower edge at the origin. Its object is placed at
  // rampHinge, so a turn about x swings it around that edge.
  MeshBuilder ramp;
  ramp.SetColor(kSteel).Box({0, t.rampLength * 0.5f, -0.05f}, {2.3f, t.rampLength, 0.1f});
  for (float x : {-0.62f, 0.62f})
    ramp.SetColor(kDarkSteel)
        .Box({x, t.rampLength * 0.5f, -0.11f}, {0.5f, t.rampLength - 0.1f, 0.02f});
  ramp.SetColor(l.frame).Box({0, t.rampLength - 0.05f, -0.05f}, {2.34f, 0.1f, 0.14f});
  t.ramp = ramp.Build("TruckRamp");
  // The hinge is 0.05 below the deck's top, at its rear edge. RampOpenAngle uses this height, so
  // moving the deck changes the opening angle too.
  t.rampHinge = Vec3(0, deckTop - 0.05f, deckBack);
  t.deckHeight = deckTop;
  t.deckCentre = Vec3(0, deckTop, deckMid);

  t.wheels.radius = wheelR;
  t.wheels.mesh = WheelMesh(wheelR, 0.45f);
  // One front axle and two rear ones give six wheels. Their centres are one radius above the
  // ground, so the tyres just touch it.
  for (float z : {4.4f, -2.55f, -3.85f})
    for (float x : {-1.05f, 1.05f}) t.wheels.positions.push_back({x, wheelR, z});
  return t;
}

float RampOpenAngle(const TruckMeshes& truck) {
  // Tipped backwards past horizontal until its far edge touches the ground.
  float below = std::asin(std::min(1.0f, truck.rampHinge.y / truck.rampLength));
  return -(90.0f + below * 57.2957795f);
}

CarMeshes MakeCarMeshes(int look) {
  const CarLook& l = kCarShapes[((look % kCarLooks) + kCarLooks) % kCarLooks];
  CarMeshes c;
  MeshBuilder b;
  // Boxes are placed by their centre, so half the height is added to the ground clearance: 0.3 +
  // 0.31 = 0.61 for the sedan.
  const float bodyY = l.lift + l.body.y * 0.5f;
  const float halfZ = l.body.z * 0.5f;
  b.SetColor(l.paint).BevelBox({0, bodyY, 0}, l.body, 0.14f);
  // The cabin is sunk 0.02 into the body so that no gap shows between them.
  const float cabinY = l.lift + l.body.y + l.cabin.y * 0.5f - 0.02f;
  b.SetColor(kGlass).BevelBox({0, cabinY, l.cabinZ}, l.cabin, 0.16f);
  b.SetColor(l.paint).BevelBox({0, cabinY + l.cabin.y * 0.42f, l.cabinZ},
                               {l.cabin.x - 0.08f, 0.12f, l.cabin.z - 0.3f}, 0.05f);  // roof
  b.SetColor(kDarkSteel).Box({0, l.lift + 0.12f, halfZ - 0.05f}, {l.body.x - 0.1f, 0.2f, 0.14f});
  b.SetColor(kDarkSteel).Box({0, l.lift + 0.12f, -halfZ + 0.05f}, {l.body.x - 0.1f, 0.2f, 0.14f});
  const float lightY = l.lift + l.body.y * 0.62f;
  // The factor mirrors each light to the other side, at a fixed distance from the body's edge
  // whatever the car's width.
  for (float x : {-1.0f, 1.0f}) {
    b.SetColor(kHeadlight)
        .Box({x * (l.body.x * 0.5f - 0.3f), lightY, halfZ + 0.01f}, {0.34f, 0.14f, 0.05f});
    b.SetColor(kTaillight)
        .Box({x * (l.body.x * 0.5f - 0.28f), lightY, -halfZ - 0.01f}, {0.32f, 0.14f, 0.05f});
  }
  // The stripe lies on top of the body along the centre line, from the middle of the car to 90% of
  // the way to the nose.
  if (l.accent != l.paint)  // racing stripe or side trim
    b.SetColor(l.accent).Box({0, l.lift + l.body.y + 0.005f, halfZ * 0.45f},
                             {0.4f, 0.02f, halfZ * 0.9f});
  if (l.bed) {
    // The bed fills the space between the cabin's back and the tail. For the pick-up it starts at
    // 0.55 - 0.85 = -0.3 and is -0.3 + 2.5 - 0.1 = 2.1 long, so it is centred at -1.35.
    const float bedFront = l.cabinZ - l.cabin.z * 0.5f, bedLen = bedFront + halfZ - 0.1f;
    const float bedMid = bedFront - bedLen * 0.5f, wallY = l.lift + l.body.y + 0.2f;
    b.SetColor(l.paint).Box({-(l.body.x * 0.5f - 0.06f), wallY, bedMid}, {0.1f, 0.4f, bedLen});
    b.SetColor(l.paint).Box({l.body.x * 0.5f - 0.06f, wallY, bedMid}, {0.1f, 0.4f, bedLen});
    b.SetColor(l.paint).Box({0, wallY, -halfZ + 0.12f}, {l.body.x - 0.1f, 0.4f, 0.1f});
    b.SetColor(kDarkSteel)
        .Box({0, l.lift + l.body.y + 0.01f, bedMid}, {l.body.x - 0.25f, 0.02f, bedLen - 0.1f});
  }
  // The struts rise 0.3 from the body and the blade's underside is at 0.29, so they meet without a
  // gap.
  if (l.spoiler) {
    b.SetColor(l.accent).Box({0, l.lift + l.body.y + 0.32f, -halfZ + 0.25f},
                             {l.body.x - 0.2f, 0.06f, 0.35f});
    for (float x : {-0.6f, 0.6f})
      b.SetColor(kDarkSteel)
          .Box({x, l.lift + l.body.y + 0.15f, -halfZ + 0.25f}, {0.06f, 0.3f, 0.1f});
  }
  c.body = b.Build("CarBody");
  // The height counts from the ground, not from the body's bottom: 0.3 + 0.62 + 0.55 = 1.47 for
  // the sedan.
  c.size = Vec3(l.body.x, l.lift + l.body.y + l.cabin.y, l.body.z);
  c.wheels.radius = l.wheelRadius;
  c.wheels.mesh = WheelMesh(l.wheelRadius, 0.28f);
  // For the sedan this gives 0.78 and 1.35. With tyres 0.28 wide, their outer faces reach 0.92,
  // just beyond the body's side at 0.9, so the wheels stay visible.
  const float wheelX = l.body.x * 0.5f - 0.12f, wheelZ = halfZ - 0.85f;
  for (float z : {wheelZ, -wheelZ})
    for (float x : {-wheelX, wheelX}) c.wheels.positions.push_back({x, l.wheelRadius, z});
  return c;
}

namespace {

// Wheels are named by their place in the position list, from Wheel0 on, so reordering that list
// renames them. They all share one mesh.
void AddWheels(engine::SceneObject* root, const WheelSet& wheels) {
  int i = 0;
  for (const Vec3& p : wheels.positions) {
    engine::SceneObject* w = engine::CreateObject("Wheel" + std::to_string(i++), root);
    w->transform().setLocalPosition(p);
    w->AddComponent<engine::MeshRenderer>(wheels.mesh, VehicleMaterial());
  }
}

}  // namespace

engine::SceneObject* BuildTruckModel(engine::SceneObject* parent, int look) {
  // The meshes are generated again on every call, so two trucks of the same look do not share
  // geometry.
  TruckMeshes t = MakeTruckMeshes(look);
  engine::SceneObject* root = engine::CreateObject("TruckModel", parent);
  engine::SceneObject* body = engine::CreateObject("Body", root);
  body->AddComponent<engine::MeshRenderer>(t.body, VehicleMaterial());
  engine::SceneObject* ramp = engine::CreateObject("Ramp", root);
  // Only the position is set. The ramp therefore starts upright, and opening it is a matter of
  // turning this object.
  ramp->transform().setLocalPosition(t.rampHinge);
  ramp->AddComponent<engine::MeshRenderer>(t.ramp, VehicleMaterial());
  AddWheels(root, t.wheels);
  return root;
}

engine::SceneObject* BuildCarModel(engine::SceneObject* parent, int look) {
  CarMeshes c = MakeCarMeshes(look);
  engine::SceneObject* root = engine::CreateObject("CarModel", parent);
  // Unlike the truck, a car carries its body mesh on the root object itself, and only the wheels
  // are children.
  root->AddComponent<engine::MeshRenderer>(c.body, VehicleMaterial());
  AddWheels(root, c.wheels);
  return root;
}

}  // namespace art
