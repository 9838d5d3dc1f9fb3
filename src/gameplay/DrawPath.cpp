/*
 * Spreads a per-corner step over the job workers and schedules nothing when the path has no
 * corners.
 */
#include "gameplay/DrawPath.h"

#include "platform/engine/Jobs.h"

void DrawPath::Execute(int /*index*/) const {}

void DrawPath::Run() const {
  const int count = static_cast<int>(agentPosition.size());
  if (count == 0) return;
  engine::Jobs::ParallelFor(
      count, [this](int index) { Execute(index); }, 1);
}
