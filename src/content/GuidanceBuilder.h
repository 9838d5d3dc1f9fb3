#pragma once
// The route line of the gameplay scene ("PathDrawer": path agent, line and drawer) and its
// on-mesh watcher ("IsVehicleOnNavMesh"). Built after the level director, whose vehicles the
// line follows: the director does not know the line, so a small link hands them over.
namespace content {

void BuildRouteGuidance();

}  // namespace content
