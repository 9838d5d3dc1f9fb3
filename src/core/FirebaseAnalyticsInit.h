#pragma once
// Raised by the crash reporting handler; switches analytics collection on.
#include "core/GameEventAsset.h"

class FirebaseAnalyticsInit : public GameEventAsset {};
