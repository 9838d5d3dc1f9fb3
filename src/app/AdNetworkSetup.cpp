/*
 * Creates the simulated network and consent service, installs them as the ones in use, and
 * connects them to the engine's frame loop, main-thread queue and driver. The constructor does all
 * of this except the visible part, which waits for ShowOnScreen. The destructor uninstalls both
 * services.
 */
#include "app/AdNetworkSetup.h"

#include "app/AdCommands.h"
#include "app/AdNetworkScreen.h"
#include "engine/core/WorldSystem.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/MainThread.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedConsent.h"

namespace app {
namespace {

// Hands the network's due answers over at the start of each frame, before the main-thread
// queue runs, so an answer due by now arrives in this frame.
class AdNetworkPump : public engine::WorldSystem {
 public:
  explicit AdNetworkPump(std::shared_ptr<ads::SimulatedAdNetwork> network)
      : network_(std::move(network)) {}
  void OnFrameStart() override { network_->Pump(); }

 private:
  // Shared ownership keeps the network alive for as long as the world holds this system, even
  // after the setup is gone.
  std::shared_ptr<ads::SimulatedAdNetwork> network_;
};

}  // namespace

AdNetworkSetup::AdNetworkSetup(engine::EngineHost& host, bool player) {
  network_ = std::make_shared<ads::SimulatedAdNetwork>(
      player ? ads::AdNetworkProfile::Desktop() : ads::AdNetworkProfile::Immediate(), nullptr);
  network_->SetMainThreadPoster(
      [](std::function<void()> work) { engine::MainThread::Post(std::move(work)); });
  // Without a data folder the path stays empty; appending the name anyway would give a
  // consent.json relative to the working directory.
  consent_ = std::make_shared<ads::SimulatedConsent>(
      network_,
      host.dataFolder().empty() ? std::filesystem::path() : host.dataFolder() / "consent.json");
  ads::SimulatedAdNetwork::Install(network_);
  ads::SimulatedConsent::Install(consent_);
  host.world().AddSystem<AdNetworkPump>(network_);
  AddAdCommands(host.driverCommands(), *this);
}

void AdNetworkSetup::ShowOnScreen() {
  AdNetworkScreen::Create(network_, consent_);
}

// Uninstalls in the reverse order of installation, consent before the network it was built on.
AdNetworkSetup::~AdNetworkSetup() {
  ads::SimulatedConsent::Install(nullptr);
  ads::SimulatedAdNetwork::Install(nullptr);
}

}  // namespace app
