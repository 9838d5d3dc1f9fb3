#pragma once

// The stored settings: the SQLite-backed store, the static facade the game calls, and the
// data folder the store file lives in.
#include "platform/engine/DataFolder.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqliteStore.h"
