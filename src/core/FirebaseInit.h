#pragma once
// First event of the start-up chain: raised by the loading screen, heard by the analytics
// bootstrap.
#include "core/GameEventAsset.h"

class FirebaseInit : public GameEventAsset {};
