#pragma once
// A marker of the panels that carry an interstitial moment; enabling it does nothing.
#include "platform/engine/Component.h"

class InterstitalAds : public engine::Component {};
