#pragma once
// Last event of the start-up chain: starts the ads controller.
#include "core/GameEventAsset.h"

class AdsInit : public GameEventAsset {};
