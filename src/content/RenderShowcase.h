#pragma once
// "RenderShowcase": a small town crossing, drawn with the game's own looks, that shows what the
// renderer draws, for screenshots and the rendered smoke tests. A car transporter drives slowly
// up the main road towards a glowing parking marker (its ramp gate swinging open and shut, a
// car on its deck), five cars stand in a car park by the side road, coins spin, confetti bursts and
// a fountain play at the marker, a route line with scrolling chevrons leads there, and an interface
// canvas carries the coin counter, the pause button and its panel, the on-screen pedals, steering
// wheel and arrows, a sky dropdown, a slider and a toggle, and a "Finish" button that raises a
// level-complete panel. A GUI-pass component draws a banner picture at the top.
//
// Object names the tests use: "ShowcaseUI/PauseBtn", "ShowcaseUI/pauseDialog/ResumeBtn",
// "ShowcaseUI/FinishBtn", "ShowcaseUI/levelCompleteDialog", "ShowcaseUI/raceBtn",
// "ShowcaseUI/brakeBtn", "ShowcaseUI/steering", "ShowcaseUI/skyDropdown", "Truck".
#include <string_view>

inline constexpr std::string_view kRenderShowcaseScene = "RenderShowcase";

// Registers the scene; building it registers the interface pictures it uses.
void RegisterRenderShowcase();
