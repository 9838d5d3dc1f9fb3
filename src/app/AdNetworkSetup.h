#pragma once
// Puts our simulated ad network and its consent service behind the platform's ad entry points
// for one run: main-thread delivery through the engine's main-thread queue, the network's due
// answers pumped at the start of every frame, the consent decision kept in the data folder,
// and the driver's ad commands (ads, ads_state, ad_close, consent, device, focus).
#include <memory>

namespace engine {
class EngineHost;
}
namespace ads {
class SimulatedAdNetwork;
class SimulatedConsent;
}  // namespace ads

namespace app {

class AdNetworkSetup {
 public:
  // `player`: a person plays in the window (the network answers as a real one would); else the
  // network fills at once and never blocks.
  AdNetworkSetup(engine::EngineHost& host, bool player);
  ~AdNetworkSetup();
  AdNetworkSetup(const AdNetworkSetup&) = delete;
  AdNetworkSetup& operator=(const AdNetworkSetup&) = delete;

  // Puts the network's test creative, banners and consent form on the screen (once the first
  // scene is in).
  void ShowOnScreen();

  ads::SimulatedAdNetwork& network() { return *network_; }
  ads::SimulatedConsent& consent() { return *consent_; }

 private:
  std::shared_ptr<ads::SimulatedAdNetwork> network_;
  std::shared_ptr<ads::SimulatedConsent> consent_;
};

}  // namespace app
