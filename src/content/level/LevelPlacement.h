#pragma once
// Checks a level table against the world's walkable mesh before any level is played: every
// place a vehicle is put or sent to stands on the mesh with room for the largest vehicle of
// its kind, and every stage's goal can be reached from where the stage starts, for every
// truck of the garage. A level that fails could be started but never finished.
#include <string>
#include <vector>

#include "content/data/LevelTable.h"

namespace engine {
class NavMesh;
}

namespace content {

// "" when every level passes; else the first problem, named as the level file names it:
// "<source>: levels[4].truckFirstParking: ...".
std::string CheckLevelPlacements(const std::vector<LevelSpec>& levels, const engine::NavMesh& nav,
                                 const std::string& source);

}  // namespace content
