#pragma once
// The level being played, read from the stored "Level". The valid levels are 1 to 20; a stored
// value outside that range (0 on a fresh install when the gameplay scene is started directly,
// 21 and up, negative values) plays the nearest valid level, level 1 below the range and
// level 20 above it, and writes an error line. The stored key itself is never changed here.
// Every per-level table of the gameplay scenes is indexed with FromStored().

namespace LevelIndex {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLevelCount = 20;

// The valid level nearest to `storedLevel`; no log.
int Clamp(int storedLevel);
// The level to play, 1 to 20.
int Level();
// The index into the per-level tables, 0 to 19.
int FromStored();

}  // namespace LevelIndex
