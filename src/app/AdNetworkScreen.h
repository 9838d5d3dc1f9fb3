#pragma once
// What the simulated ad network puts on the screen, drawn over everything: the full-screen
// test creative with its close control (offered after the profile's delay; closing it then
// counts as watched), test banners at their anchors with their size in pixels, and the consent
// form as a dialog with its two answers. Plain interface objects, so the window shows them and
// the driver finds them by their texts ("CLOSE AD", "CONSENT", "DO NOT CONSENT").
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ads {
class SimulatedAdNetwork;
class SimulatedConsent;
}  // namespace ads
namespace engine {
class Text;
}

namespace app {

class AdNetworkScreen : public engine::Component {
 public:
  // Builds the screen on a lasting object of its own.
  static AdNetworkScreen* Create(std::shared_ptr<ads::SimulatedAdNetwork> network,
                                 std::shared_ptr<ads::SimulatedConsent> consent);

 protected:
  void OnLateStep() override;

 private:
  void Build();
  void ShowCreative();
  void ShowBanners();

  std::shared_ptr<ads::SimulatedAdNetwork> network_;
  std::shared_ptr<ads::SimulatedConsent> consent_;
  engine::Ref<engine::SceneObject> creative_;
  engine::Ref<engine::Text> creativeTitle_;
  engine::Ref<engine::SceneObject> closeControl_;
  engine::Ref<engine::SceneObject> consentForm_;
  engine::Ref<engine::SceneObject> banners_[2];
};

}  // namespace app
