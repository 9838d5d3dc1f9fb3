/*
 * Turns each tree of the layout into an axis-aligned box around its canopy, sized from the tree's
 * height and raised by the ground under it.
 */
#include "content/world/TreeCanopies.h"

#include "content/looks/TownLooks.h"

namespace content {

std::vector<vehicle::FollowCamera::ViewBlocker> TreeCanopies(const WorldLayout& world) {
  std::vector<vehicle::FollowCamera::ViewBlocker> out;
  auto add = [&out](engine::Vec2 t, float ground, float height) {
    const looks::Canopy c = looks::TreeCanopy(height);
    out.push_back({{t.x - c.radius, ground + c.bottom, t.y - c.radius},
                   {t.x + c.radius, ground + c.top, t.y + c.radius}});
  };
  // Heights depend on a tree's index within its own list, so each list has its own counter and is
  // walked in order.
  int i = 0;
  for (const engine::Vec2& t : world.trees) add(t, 0, looks::TreeHeight(i++));
  int j = 0;
  for (const engine::Vec2& t : world.offRoad.trees)
    add(t, world.OffRoadHeight(t.x, t.y), looks::OffRoadTreeHeight(j++));
  return out;
}

}  // namespace content
