#pragma once
// Low-poly looks of the player's car transporters and of the cars, shaped after their
// handling tunings (body boxes, wheel places), so what is drawn is what collides. The paint is
// in the vertex colours: a body is one mesh drawn with the shared white material. Axes: +z
// forward, +y up, +x right; the origin is on the ground between the wheels.
#include "platform/engine/MeshBuilder.h"
#include "platform/engine/Render.h"

namespace looks {

// White and lit: the vertex colours carry the paint.
const engine::MaterialPtr& PaintMaterial();

// Truck 0 to 3: cab, chassis, loading deck with rails and frames; each its own colours and
// details. Ids wrap around.
engine::MeshPtr TruckBodyMesh(int id);
// The loading ramp gate, standing up along +y from its hinge, its deck-side face at z = 0.
engine::MeshPtr TruckRampMesh(int id, float length, float width);
// Car 0 to 4 in its own shape and colour.
engine::MeshPtr CarBodyMesh(int id);
// A wheel centred on its hub, axle along x.
engine::MeshPtr WheelMesh(float radius, float width);

// Adds a car of shape `id` in `paint` to a mesh under the builder's current placement; the
// town's parked cars leave out the small details.
void AddCarShape(engine::MeshBuilder& b, int id, engine::Vec4 paint, bool detailed = true);
// The paint of car `id` and a few more for parked cars (wraps around).
engine::Vec4 CarPaint(int index);

}  // namespace looks
