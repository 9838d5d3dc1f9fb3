#pragma once
// A marker of the pause and win panels' ad moment; enabling it does nothing.
#include "platform/engine/Component.h"

class PauseWinAds : public engine::Component {};
