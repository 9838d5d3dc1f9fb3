#pragma once
// The tree canopies of the town and of the off-road set (on its rolling ground) as boxes, as the
// trees are drawn: what the follow camera must not look out of.
#include <vector>

#include "content/data/WorldLayout.h"
#include "platform/vehicle/FollowCamera.h"

namespace content {

std::vector<vehicle::FollowCamera::ViewBlocker> TreeCanopies(const WorldLayout& world);

}  // namespace content
