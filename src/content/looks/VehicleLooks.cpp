/*
 * Draws cars, trucks, wheels and the loading ramp as vertex-coloured meshes. An id is wrapped to a
 * look, which picks both a vehicle tuning and a row of a local table: the tuning's boxes give the
 * main outline, and the table adds paint, cabin proportions and extras. AddCarShape appends to a
 * builder it is given, so it serves a single car as well as a mesh with many parked ones; the
 * other mesh functions build and return a new mesh on each call. Wheels and ramp are separate from
 * the bodies.
 */
#include "content/looks/VehicleLooks.h"

#include <array>

#include "platform/vehicle/VehicleTuning.h"

namespace looks {

using engine::Axis;
using engine::MeshBuilder;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kGlass{0.14f, 0.2f, 0.28f, 1};
const Vec4 kSteel{0.5f, 0.52f, 0.55f, 1};
const Vec4 kDark{0.17f, 0.18f, 0.2f, 1};
const Vec4 kTyre{0.09f, 0.09f, 0.1f, 1};
const Vec4 kHub{0.75f, 0.77f, 0.8f, 1};
const Vec4 kHeadlight{1.0f, 0.96f, 0.78f, 1};
const Vec4 kTaillight{0.85f, 0.08f, 0.06f, 1};
const Vec4 kAmber{1.0f, 0.6f, 0.08f, 1};
const Vec4 kChrome{0.85f, 0.87f, 0.9f, 1};

struct TruckPaint {
  Vec4 cab, stripe, frame;
  bool fairing, bullBar, stacks, beacon;
};
// Rows follow the indices of vehicle::TruckTuning, so a new truck tuning needs a row here as well.
// The four flags are fairing, bull bar, stacks and beacon, in that order.
const TruckPaint kTrucks[vehicle::kTruckTuningCount] = {
    {{0.95f, 0.5f, 0.1f, 1}, {1, 1, 1, 1}, {0.95f, 0.5f, 0.1f, 1}, false, false, false, true},
    {{0.16f, 0.42f, 0.82f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {0.7f, 0.72f, 0.76f, 1},
     false,
     false,
     true,
     false},
    {{0.82f, 0.12f, 0.14f, 1},
     {0.12f, 0.12f, 0.12f, 1},
     {0.32f, 0.32f, 0.35f, 1},
     true,
     false,
     true,
     false},
    {{0.12f, 0.45f, 0.25f, 1},
     {1.0f, 0.82f, 0.2f, 1},
     {1.0f, 0.82f, 0.2f, 1},
     true,
     true,
     true,
     true},
};

// CarBodyMesh takes the paint with the car's own id, so the first entries are the cars' own
// colours; reordering them repaints the cars.
const std::array<Vec4, 9> kCarPaints = {
    Vec4(1.0f, 0.78f, 0.12f, 1),  Vec4(0.8f, 0.1f, 0.12f, 1),   Vec4(0.15f, 0.4f, 0.9f, 1),
    Vec4(0.16f, 0.36f, 0.22f, 1), Vec4(0.94f, 0.94f, 0.96f, 1), Vec4(0.2f, 0.2f, 0.22f, 1),
    Vec4(0.62f, 0.64f, 0.68f, 1), Vec4(0.5f, 0.25f, 0.6f, 1),   Vec4(0.9f, 0.45f, 0.15f, 1)};

// Brings any id into 0 to n - 1, for n above zero. The second step is for negative ids, whose
// remainder is negative in C++: -1 with n = 5 gives -1 + 5 = 4.
int Wrap(int id, int n) {
  return ((id % n) + n) % n;
}

}  // namespace

const engine::MaterialPtr& PaintMaterial() {
  static const engine::MaterialPtr material = engine::Material::Make("Paint", Vec4(1));
  return material;
}

engine::Vec4 CarPaint(int index) {
  return kCarPaints[static_cast<size_t>(Wrap(index, static_cast<int>(kCarPaints.size())))];
}

engine::MeshPtr WheelMesh(float radius, float width) {
  MeshBuilder b;
  b.SetColor(kTyre).Cylinder(Vec3(0), radius, width, 14, Axis::X);
  // The hub is 4% wider than the tyre, so it sticks out on both sides instead of sharing a face
  // with it: 4 mm each side on a 0.2 m wheel.
  b.SetColor(kHub).Cylinder(Vec3(0), radius * 0.55f, width * 1.04f, 8, Axis::X);
  return b.Build("Wheel");
}

// How each car's collision box splits into the lower body and the glass house (heights of
// the lower body, the cabin's size and its place along the car).
struct CarCabin {
  // Measured up from the bottom of the collision box, not from the ground.
  float bodyHeight;
  Vec3 cabinSize;
  // A position in the car's own frame, not an offset from the middle of the body.
  float cabinZ;
};
// Rows follow the indices of vehicle::CarTuning, as AddCarShape uses one look for both.
const CarCabin kCabins[vehicle::kCarTuningCount] = {
    {0.58f, {1.46f, 0.5f, 1.9f}, -0.2f},  {0.58f, {1.56f, 0.5f, 2.2f}, -0.3f},
    {0.52f, {1.5f, 0.44f, 1.8f}, -0.35f}, {0.7f, {1.66f, 0.6f, 2.6f}, -0.3f},
    {0.66f, {1.7f, 0.62f, 1.7f}, 0.6f},
};

// Works in the builder's current placement and never changes it, so the caller must set it first.
// Shape and paint are separate arguments, which lets parked cars combine them freely.
void AddCarShape(MeshBuilder& b, int id, Vec4 paint, bool detailed) {
  const int look = Wrap(id, vehicle::kCarTuningCount);
  const vehicle::VehicleTuning& t = vehicle::CarTuning(look);
  const vehicle::BodyBox& box = t.body[0];
  const CarCabin& c = kCabins[look];
  // The length, width and underside come from the first collision box, but the heights come from
  // kCabins. With a bottom at 0.3, a body of 0.58 and a cabin of 0.5, the body ends at 0.88 and
  // the glass at 1.38.
  const float bottom = box.center.y - box.size.y * 0.5f;
  const vehicle::BodyBox body{{0, bottom + c.bodyHeight * 0.5f, box.center.z},
                              {box.size.x, c.bodyHeight, box.size.z}};
  const vehicle::BodyBox cabin{{0, bottom + c.bodyHeight + c.cabinSize.y * 0.5f, c.cabinZ},
                               c.cabinSize};
  // The parts at the nose and tail below are placed at plus and minus halfZ from the car's origin.
  const float halfZ = body.size.z * 0.5f, halfX = body.size.x * 0.5f;
  const float top = body.center.y + body.size.y * 0.5f;
  // Lower body, a little wider at the wheel arches.
  b.SetColor(paint).BevelBox(body.center, body.size, 0.12f);
  if (!detailed) {
    b.SetColor(kGlass).Box(cabin.center, cabin.size);
    // The roof plate pokes through the glass on top: in a cabin 0.5 high it spans 0.18 to 0.28
    // above the middle, and the glass ends at 0.25.
    b.SetColor(paint).Box(cabin.center + Vec3(0, cabin.size.y * 0.46f, 0),
                          {cabin.size.x + 0.02f, 0.1f, cabin.size.z - 0.2f});
    // One dark slab, from 0.3 below the body's underside to 0.2 above it, fills the space of the
    // wheels, which cost a parked car nothing more.
    b.SetColor(kTyre).Box({0, bottom - 0.05f, 0}, {body.size.x - 0.1f, 0.5f, body.size.z - 0.9f});
    return;
  }
  // The arches are placed from the tuning's wheels and are 2.3 radii long, a little more than the
  // tyre's diameter, so they follow when a wheel is moved.
  for (const vehicle::WheelSpec& w : t.wheels)
    b.SetColor(paint * 0.85f)
        .Box({w.center.x * 1.02f, w.radius + 0.08f, w.center.z}, {0.22f, 0.18f, w.radius * 2.3f});
  // Glass house and roof.
  const bool pickup = t.name == "pickup";
  b.SetColor(kGlass).BevelBox(cabin.center, cabin.size, 0.14f);
  b.SetColor(paint).BevelBox(cabin.center + Vec3(0, cabin.size.y * 0.46f, 0),
                             {cabin.size.x - 0.06f, 0.1f, cabin.size.z - 0.25f}, 0.04f);
  // Pillars between the windows.
  for (float sx : {-1.0f, 1.0f})
    b.SetColor(paint).Box({sx * (cabin.size.x * 0.5f + 0.005f), cabin.center.y, cabin.center.z},
                          {0.04f, cabin.size.y * 0.9f, 0.12f});
  // Lights, bumpers, grille.
  const float lightY = bottom + body.size.y * 0.62f;
  for (float sx : {-1.0f, 1.0f}) {
    // Lamps and grille stick out a little from the body, as faces in the same plane would flicker.
    b.SetColor(kHeadlight).Box({sx * (halfX - 0.3f), lightY, halfZ + 0.01f}, {0.34f, 0.13f, 0.05f});
    b.SetColor(kTaillight)
        .Box({sx * (halfX - 0.28f), lightY, -halfZ - 0.01f}, {0.3f, 0.13f, 0.05f});
  }
  b.SetColor(kDark).Box({0, bottom + 0.1f, halfZ - 0.02f}, {body.size.x - 0.08f, 0.18f, 0.12f});
  b.SetColor(kDark).Box({0, bottom + 0.1f, -halfZ + 0.02f}, {body.size.x - 0.08f, 0.18f, 0.12f});
  b.SetColor(kDark).Box({0, lightY, halfZ + 0.015f}, {body.size.x * 0.38f, 0.14f, 0.04f});
  if (pickup) {
    // The load bed behind the cab.
    const float bedFront = cabin.center.z - cabin.size.z * 0.5f;
    // The bed runs from the cabin's back to 0.1 m before the tail. A cabin 1.7 long at 0.6 puts
    // bedFront at -0.25; with halfZ = 2.5 the length is 2.15 and the middle -1.325, so the bed
    // ends at -2.4, where the tailgate stands.
    const float bedLength = bedFront + halfZ - 0.1f, bedMid = bedFront - bedLength * 0.5f;
    for (float sx : {-1.0f, 1.0f})
      b.SetColor(paint).Box({sx * (halfX - 0.05f), top + 0.2f, bedMid}, {0.1f, 0.4f, bedLength});
    b.SetColor(paint).Box({0, top + 0.2f, -halfZ + 0.1f}, {body.size.x - 0.1f, 0.4f, 0.1f});
    b.SetColor(kDark).Box({0, top + 0.01f, bedMid}, {body.size.x - 0.2f, 0.02f, bedLength});
  } else if (t.name == "coupe") {
    // Spoiler and a bonnet stripe.
    b.SetColor(kDark).Box({0, top + 0.22f, -halfZ + 0.25f}, {body.size.x - 0.2f, 0.05f, 0.32f});
    for (float sx : {-0.6f, 0.6f})
      b.SetColor(kDark).Box({sx, top + 0.1f, -halfZ + 0.25f}, {0.06f, 0.2f, 0.1f});
    // Runs from 0.15 to 0.95 of halfZ, which keeps it on the bonnet's part of the body.
    b.SetColor(kChrome).Box({0, top + 0.005f, halfZ * 0.55f}, {0.35f, 0.02f, halfZ * 0.8f});
  } else if (t.name == "suv") {
    // Roof rails and a spare wheel on the tail.
    for (float sx : {-1.0f, 1.0f})
      b.SetColor(kDark).Box({sx * (cabin.size.x * 0.5f - 0.1f),
                             cabin.center.y + cabin.size.y * 0.55f, cabin.center.z},
                            {0.06f, 0.06f, cabin.size.z * 0.9f});
    b.SetColor(kTyre).Cylinder({0, body.center.y + 0.1f, -halfZ - 0.12f}, 0.32f, 0.2f, 10, Axis::Z);
  }
}

// Shape and paint wrap separately: with five shapes and nine paints, id 6 is shape 1 in paint 6.
engine::MeshPtr CarBodyMesh(int id) {
  MeshBuilder b;
  AddCarShape(b, id, CarPaint(id));
  return b.Build("CarBody" + std::to_string(id));
}

// Needs a tuning whose first body box is the deck and whose second is the cab. The loading area is
// what lies between the deck's rear and the cab's back; nearly all parts are placed from these
// edges, so they follow a changed tuning.
engine::MeshPtr TruckBodyMesh(int id) {
  const int look = Wrap(id, vehicle::kTruckTuningCount);
  const vehicle::VehicleTuning& t = vehicle::TruckTuning(look);
  const TruckPaint& p = kTrucks[look];
  const vehicle::BodyBox& deck = t.body[0];
  const vehicle::BodyBox& cab = t.body[1];
  const float deckTop = deck.center.y + deck.size.y * 0.5f;
  const float rear = deck.center.z - deck.size.z * 0.5f;
  const float front = deck.center.z + deck.size.z * 0.5f;
  const float cabBack = cab.center.z - cab.size.z * 0.5f;
  const float halfW = deck.size.x * 0.5f;
  MeshBuilder b;
  // Frame rails, deck plate with wheel tracks, and the deck's rear lip.
  b.SetColor(kDark).Box({0, deck.center.y - 0.1f, deck.center.z}, {1.2f, 0.3f, deck.size.z});
  // With the rear at -5 and the cab's back at 1.5, the loading area is 6.5 long around -1.75. The
  // deck's box itself may go on under the cab.
  const float deckMid = (rear + cabBack) * 0.5f, deckLength = cabBack - rear;
  // The plate hangs below deckTop, so its upper face is level with the top of the collision box on
  // which the cars stand.
  b.SetColor(kSteel).Box({0, deckTop - 0.07f, deckMid}, {deck.size.x, 0.14f, deckLength});
  // The same spacing and width as the tracks in TruckRampMesh, so that they line up when the ramp
  // is down; change them together.
  for (float sx : {-0.62f, 0.62f})
    b.SetColor(kDark).Box({sx, deckTop + 0.005f, deckMid}, {0.48f, 0.02f, deckLength - 0.2f});
  // Side rails with posts, and a portal frame over the deck (the transporter's upper rack).
  for (float sx : {-1.0f, 1.0f}) {
    const float x = sx * (halfW - 0.05f);
    b.SetColor(p.frame).Box({x, deckTop + 0.5f, deckMid}, {0.09f, 0.09f, deckLength});
    // Short posts every 1.5 m from the rear, stopping before the cab's back.
    for (float z = rear + 0.2f; z < cabBack - 0.2f; z += 1.5f)
      b.SetColor(p.frame).Box({x, deckTop + 0.25f, z}, {0.07f, 0.5f, 0.07f});
    // The tall posts use the same three z places as the cross beams further down, so each pair
    // forms a portal. The beams' lower edge leaves 1.99 m above the deck, and the posts leave the
    // deck's width less 0.22 m between them.
    for (float z : {rear + 0.15f, deckMid, cabBack - 0.15f})
      b.SetColor(p.frame).Box({x, deckTop + 1.05f, z}, {0.12f, 2.1f, 0.12f});
    b.SetColor(p.frame).Box({x, deckTop + 2.05f, deckMid}, {0.1f, 0.1f, deckLength});
  }
  for (float z : {rear + 0.15f, deckMid, cabBack - 0.15f})
    b.SetColor(p.frame).Box({0, deckTop + 2.05f, z}, {deck.size.x, 0.12f, 0.14f});
  b.SetColor(kDark).Box({0, deckTop + 0.7f, cabBack - 0.05f}, {deck.size.x - 0.1f, 1.4f, 0.08f});
  // Fenders over the rear wheels, mud flaps, tail lights and a number plate.
  for (const vehicle::WheelSpec& w : t.wheels) {
    // Steered wheels get no fender.
    if (w.steered) continue;
    // The fender's middle is 8 cm above the tyre's top, taking the wheel to stand on y = 0: a
    // radius of 0.5 puts it at 1.08.
    b.SetColor(kDark).Box({w.center.x, w.radius * 2 + 0.08f, w.center.z},
                          {w.width + 0.1f, 0.06f, w.radius * 2.3f});
  }
  for (float sx : {-1.0f, 1.0f}) {
    b.SetColor(kTaillight)
        .Box({sx * (halfW - 0.2f), deck.center.y - 0.05f, rear - 0.02f}, {0.3f, 0.16f, 0.05f});
    b.SetColor(kDark).Box({sx * 0.95f, 0.55f, rear + 0.1f}, {0.5f, 0.5f, 0.03f});
  }
  b.SetColor(kAmber).Box({0, deck.center.y - 0.05f, rear - 0.02f}, {0.5f, 0.12f, 0.04f});
  // The cab: body, stripe, glass, grille, lights, bumper, steps and mirrors.
  const float cabBottom = deck.center.y - 0.25f;
  const float cabTop = cab.center.y + cab.size.y * 0.5f;
  const float cabFront = cab.center.z + cab.size.z * 0.5f;
  const Vec3 cabSize(cab.size.x, cabTop - cabBottom, cab.size.z);
  const Vec3 cabCentre(0, (cabTop + cabBottom) * 0.5f, cab.center.z);
  b.SetColor(p.cab).BevelBox(cabCentre, cabSize, 0.2f);
  b.SetColor(p.stripe).Box({0, cabBottom + 0.75f, cab.center.z},
                           {cabSize.x + 0.04f, 0.16f, cabSize.z - 0.3f});
  b.SetColor(kGlass).Box({0, cabTop - 0.55f, cabFront + 0.01f}, {cabSize.x - 0.3f, 0.8f, 0.06f});
  // One box through the whole cab makes both side windows, showing 1.5 cm on each side.
  b.SetColor(kGlass).Box({0, cabTop - 0.55f, cab.center.z + 0.25f},
                         {cabSize.x + 0.03f, 0.7f, cabSize.z * 0.5f});
  b.SetColor(kDark).Box({0, cabBottom + 0.45f, cabFront + 0.02f}, {1.5f, 0.6f, 0.06f});
  for (float sx : {-1.0f, 1.0f}) {
    b.SetColor(kHeadlight)
        .Box({sx * (cabSize.x * 0.5f - 0.3f), cabBottom + 0.3f, cabFront + 0.03f},
             {0.38f, 0.22f, 0.05f});
    b.SetColor(kDark).Box({sx * (cabSize.x * 0.5f + 0.12f), cabTop - 0.7f, cabFront - 0.2f},
                          {0.08f, 0.4f, 0.12f});
    b.SetColor(kDark).Box({sx * (cabSize.x * 0.5f - 0.05f), cabBottom + 0.05f, cab.center.z - 0.2f},
                          {0.2f, 0.08f, 0.5f});
  }
  b.SetColor(kDark).Box({0, 0.62f, front + 0.05f}, {cabSize.x + 0.05f, 0.35f, 0.2f});
  // The extras below depend only on the paint row and are placed from the cab's edges or the
  // front, so any mix of flags fits.
  if (p.fairing)  // an aerodynamic roof fairing
    b.SetColor(p.cab).Wedge({0, cabTop + 0.3f, cab.center.z - 0.1f},
                            {cabSize.x - 0.2f, 0.6f, cabSize.z - 0.4f});
  if (p.beacon)
    for (float sx : {-0.5f, 0.5f})
      b.SetColor(kAmber).Box({sx, cabTop + 0.07f, cabFront - 0.35f}, {0.3f, 0.14f, 0.2f});
  // The pipes stand 0.12 m behind the cab, from 0.9 m below its roof to 1.3 m above it.
  if (p.stacks)
    for (float sx : {-1.0f, 1.0f})
      b.SetColor(kChrome).Cylinder({sx * (cabSize.x * 0.5f - 0.1f), cabTop + 0.2f, cabBack - 0.12f},
                                   0.08f, 2.2f, 8);
  if (p.bullBar) {
    b.SetColor(kChrome).Box({0, 0.95f, front + 0.22f}, {cabSize.x - 0.2f, 0.08f, 0.08f});
    for (float sx : {-0.7f, 0.0f, 0.7f})
      b.SetColor(kChrome).Box({sx, 0.85f, front + 0.22f}, {0.07f, 0.6f, 0.07f});
  }
  // Named by the wrapped look, so ids that draw the same truck also give the same name.
  return b.Build("TruckBody" + std::to_string(look));
}

// The gate grows along +y from the hinge at y = 0; the plates' faces are at z = 0 and only the
// grip bars rise above them, by 2.5 cm. The id matters only for the frame's colour, which matches
// the truck's.
engine::MeshPtr TruckRampMesh(int id, float length, float width) {
  const TruckPaint& p = kTrucks[Wrap(id, vehicle::kTruckTuningCount)];
  MeshBuilder b;
  // A see-through gate: two wheel tracks with grip bars between a frame of side rails, so the
  // view past the raised gate stays open.
  for (float sx : {-1.0f, 1.0f}) {
    b.SetColor(p.frame).Box({sx * (width * 0.5f - 0.05f), length * 0.5f, -0.05f},
                            {0.1f, length, 0.1f});
    b.SetColor(kSteel).Box({sx * 0.62f, length * 0.5f, -0.04f}, {0.48f, length, 0.08f});
    // Grip bars every 0.3 m, ending before the tip: a length of 2.5 gives eight, from 0.25 to
    // 2.35.
    for (float y = 0.25f; y < length - 0.1f; y += 0.3f)
      b.SetColor(kDark).Box({sx * 0.62f, y, 0.01f}, {0.46f, 0.04f, 0.03f});
  }
  // Cross bars at the hinge, middle and tip; the 5 cm inset is half a bar, so the outer ones end
  // flush with the gate.
  for (float y : {0.05f, length * 0.5f, length - 0.05f})
    b.SetColor(p.frame).Box({0, y, -0.05f}, {width, 0.1f, 0.1f});
  return b.Build("TruckRamp");
}

}  // namespace looks
