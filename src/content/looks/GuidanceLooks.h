#pragma once
// Looks of the route guidance: the destination arrow above the driven vehicle and the route
// line on the road.
#include "platform/engine/Render.h"

namespace looks {

// A chunky arrow pointing along +z, centred on its origin.
engine::MeshPtr DestinationArrowMesh();
const engine::MaterialPtr& DestinationArrowMaterial();
const engine::MaterialPtr& RouteLineMaterial();

}  // namespace looks
