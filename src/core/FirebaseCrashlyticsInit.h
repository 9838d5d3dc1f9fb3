#pragma once
// Raised by the remote configuration fetch; switches crash reporting on.
#include "core/GameEventAsset.h"

class FirebaseCrashlyticsInit : public GameEventAsset {};
