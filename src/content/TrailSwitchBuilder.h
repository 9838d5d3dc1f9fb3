#pragma once
// The off-road trail's switch volumes of a level whose way leaves the road for the trail and
// rejoins it (levels 14 and 17): where the way leaves the road, a volume tagged "OffRoad" that
// also starts the environment (TerrainOnTrigger) and, a little further in, the switch to the
// birdsong; where it rejoins the road, a volume tagged "ONRoad" that switches the off-road set
// off and the driving music back on. Each acts once; each closes the lane just driven with a
// barrier (its collider set), since the trail is driven one way.
#include "content/data/LevelTable.h"

namespace engine {
class SceneObject;
}

namespace content {

// Builds the volumes when the level drives the trail and returns true: the leave volume is then
// the scene's environment start-up. Returns false, building nothing, for other levels.
bool BuildTrailSwitches(const LevelSpec& level, engine::SceneObject* environment,
                        engine::SceneObject* offRoad);

}  // namespace content
