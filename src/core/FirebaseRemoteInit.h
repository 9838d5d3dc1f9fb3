#pragma once
// Raised once the backend is ready; starts the remote configuration fetch.
#include "core/GameEventAsset.h"

class FirebaseRemoteInit : public GameEventAsset {};
