/*
 * Reads the stored level afresh on each call and clamps it, leaving the store untouched.
 */
#include "core/LevelIndex.h"

#include <algorithm>
#include <string>

#include "core/StoredKeys.h"
#include "platform/engine/Log.h"

namespace LevelIndex {

int Clamp(int storedLevel) {
  return std::clamp(storedLevel, kFirstLevel, kLevelCount);
}

int Level() {
  return Clamp(StoredKeys::Level.Get());
}

// Levels count from 1 and tables from 0: level 1 gives 0, while a stored 35 clamps to 20 and gives
// 19.
int FromStored() {
  return Level() - 1;
}

int CheckedLevel() {
  const int stored = StoredKeys::Level.Get();
  const int level = Clamp(stored);
  if (level != stored && StoredKeys::Level.Exists())
    engine::Log::Error("Stored level " + std::to_string(stored) + " is not a level from 1 to " +
                       std::to_string(kLevelCount) + "; playing level " + std::to_string(level));
  return level;
}

}  // namespace LevelIndex
