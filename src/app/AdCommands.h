#pragma once
// The driver's commands over the simulated ad network: set its profile (ads), read what is on
// screen and held (ads_state), close the full-screen ad (ad_close), answer the consent form
// (consent), stand in for another device (device) and leave or return to the app (focus).
namespace engine {
class DriverCommands;
}

namespace app {

class AdNetworkSetup;

void AddAdCommands(engine::DriverCommands& table, AdNetworkSetup& setup);

}  // namespace app
