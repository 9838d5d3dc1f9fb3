#pragma once
// Starts the ads controller when its scene is built (the main menu carries one).
#include "platform/engine/Component.h"

class InitializeAds : public engine::Component {
 protected:
  void OnCreate() override;
};
