#pragma once
// The test driver's vehicle commands:
//   {"cmd":"autopilot","on":true,"target":[x,y,z],"facing":[x,y,z],"size":[x,y,z],"seed":n}
//     drives the vehicle that has player control to the target (without a target: to the goal
//     of Autopilot::SetDefaultGoalSource, the current marker); answers on, vehicle, arrived.
//   {"cmd":"autopilot","on":false} lets go of the controls; {"cmd":"autopilot"} answers the
//     state alone.
//   {"cmd":"drive","throttle":T,"brake":B,"steer":S,"handbrake":H} holds these inputs as the
//     player's (the autopilot is switched off); {"cmd":"drive","release":true} lets go.
namespace engine {
class DriverCommands;
}

namespace vehicle {

void AddVehicleCommands(engine::DriverCommands& table);

}  // namespace vehicle
