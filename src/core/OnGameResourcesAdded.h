#pragma once
// An event kind with no raiser or listener yet; kept so scene data can name it.
#include "core/GameEventAsset.h"

class OnGameResourcesAdded : public GameEventAsset {};
