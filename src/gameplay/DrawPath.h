#pragma once
// The route line's parallel step over the path's corners, run on the job workers and completed
// in the frame that schedules it. It reads the corner and drawer-place arrays and leaves both
// unchanged: the frame step that owns them fills them before and reads them after.
#include <span>

#include "platform/engine/Math.h"

struct DrawPath {
  std::span<engine::Vec3> agentPosition;       // the path corners
  std::span<engine::Vec3> pathDrawerPosition;  // where the drawer stands for each corner

  void Execute(int index) const;
  // Runs Execute over every index in batches of one and returns when all are done.
  void Run() const;
};
