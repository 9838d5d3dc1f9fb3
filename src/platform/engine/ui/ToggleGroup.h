#pragma once
// Makes its toggles exclusive: turning one on turns the others off.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
 public:
  // Whether a person may click the toggle that is on to leave all off.
  bool allowSwitchOff = false;

  // The live member toggles, in joining order.
  std::vector<Toggle*> toggles() const;
  Toggle* ActiveToggle() const;  // the first one that is on, or null
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(const Toggle& toggle);
  // Turns every other member off.
  void TurnOthersOff(const Toggle& on, bool notify);

  std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
