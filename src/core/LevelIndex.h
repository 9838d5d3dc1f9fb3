#pragma once
// The level being played, read from the stored "Level". The valid levels are 1 to 20; an absent
// key (a fresh install that starts the gameplay scene directly) plays level 1, and a stored value
// outside that range (0, 21 and up, negative values) plays the nearest valid level, level 1 below
// the range and level 20 above it. The stored key itself is never changed here. Every per-level
// table of the gameplay scenes is indexed with FromStored().

namespace LevelIndex {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLevelCount = 20;

// The valid level nearest to `storedLevel`; no log.
int Clamp(int storedLevel);
// The level to play, 1 to 20; no log.
int Level();
// The index into the per-level tables, 0 to 19.
int FromStored();
// As Level(), and writes an error line when a stored value lies outside 1 to 20 (an absent key
// is the normal state of a fresh install, not an error). The level start calls it once.
int CheckedLevel();

}  // namespace LevelIndex
