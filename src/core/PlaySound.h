#pragma once
// Lets panel animations and buttons play the swoosh.
#include "platform/engine/Component.h"

class PlaySound : public engine::Component {
 public:
  void PlaySwooshSound();
};
