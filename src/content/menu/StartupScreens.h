#pragma once
// The start-up screens, built in code:
//   the start-up scene: "SplashCanvas" with "_SplashScreen" (the game's title card) and
//     "_Loading" (the stage text "_LoadingText"), and "SplashScreen", which warms the web view,
//     raises the shared FirebaseInit and goes on to the privacy screen;
//   "PrivacyPolicy": "Splash" and its "PrivacyPanel" (policy text, "OpenLink" and
//     "privacyPolicyAccept" buttons), which goes on to "MainMenu".
#include <string_view>

inline constexpr std::string_view kPrivacyScene = "PrivacyPolicy";
// The address the privacy screen's link opens.
inline constexpr std::string_view kPrivacyPolicyUrl = "https://haulpark.example.com/privacy";

// The start-up screen's objects, in the scene being built.
void BuildSplashScreen();
// Registers the privacy screen's scene.
void RegisterPrivacyScene();
