#pragma once
// The distance readout of the in-game interface: how far the driven vehicle still is from the
// marker it makes for, in metres on the ground ("42 m", with a tenth below 10 m). The label is
// hidden while there is no such marker (between stages, at the end of the level), and in levels
// started with the readout switched off in the settings.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

class GoalDistance : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> distanceText;

  static std::string FormatDistance(float metres);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(float metres);

  bool switchedOn_ = true;  // the stored setting, read when the level starts
  // What the label was last given: its rounded figure (tenths or whole metres) and text.
  double shownFigure_ = -1;
  bool shownTenths_ = false;
  std::string shownText_;
};
