/*
 * Registers six driver commands that configure, inspect and operate the simulated ad network, its
 * consent form, and the device and focus state the game sees. AddAdCommands binds each name to a
 * lambda. The two larger ones go through SetProfile, which edits a copy of the profile and
 * installs it once its checks have passed, and State, which takes a snapshot of the network, the
 * consent service and the ads controller. Two tables of settings drive the parsing, the help text
 * and the JSON answer together, so the three stay in step.
 */
#include "app/AdCommands.h"

#include "ads/AdsController.h"
#include "app/AdNetworkSetup.h"
#include "platform/ads/ConsentService.h"
#include "platform/engine/Application.h"
#include "platform/engine/DriverCommands.h"
#include "platform/engine/DriverFields.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedConsent.h"
#include "services/android/AndroidStandIn.h"

namespace app {

using engine::DriverError;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

// Gives the format's name in the ads_state answer. The switch has no default, so a compiler can
// warn when a format is added without a name; the "?" covers a value outside the cases.
const char* FormatName(ads::AdFormat format) {
  switch (format) {
    case ads::AdFormat::AppOpen:
      return "app_open";
    case ads::AdFormat::Interstitial:
      return "interstitial";
    case ads::AdFormat::Rewarded:
      return "rewarded";
    case ads::AdFormat::RewardedInterstitial:
      return "rewarded_interstitial";
  }
  return "?";
}

// Serves both directions: ProfileJson writes these words and FormAnswerField compares input
// against them, so renaming one changes what the ads command accepts as well as what it answers.
const char* FormAnswerName(ads::AdNetworkProfile::FormAnswer answer) {
  using Answer = ads::AdNetworkProfile::FormAnswer;
  switch (answer) {
    case Answer::Consent:
      return "consent";
    case Answer::Decline:
      return "decline";
    case Answer::Fail:
      return "fail";
    case Answer::Wait:
      return "wait";
  }
  return "?";
}

// Parses by trying the name of each listed answer, with an exact, case-sensitive match. An answer
// added to the enum must be added to this list too, or it is refused even if FormAnswerName can
// print it.
ads::AdNetworkProfile::FormAnswer FormAnswerField(const Json& command) {
  using Answer = ads::AdNetworkProfile::FormAnswer;
  const std::string text = field::StringField(command, "formAnswer");
  for (Answer answer : {Answer::Consent, Answer::Decline, Answer::Fail, Answer::Wait})
    if (text == FormAnswerName(answer)) return answer;
  throw DriverError("field \"formAnswer\" must be consent, decline, fail or wait");
}

// The profile's numeric settings: name, where it lives, the range it accepts.
struct NumberSetting {
  const char* name;
  // A pointer to member lets one loop read or write this setting on whichever profile it is given.
  double ads::AdNetworkProfile::*member;
  // Both ends are accepted: SetProfile refuses only values below min or above max.
  double min, max;
  const char* about;
};
// Each row yields an optional field of the ads command, its help line and its key in the answered
// profile, so a new double setting needs just a row here. The autoCloseAfter row starts at -1 so
// that its "wait for ad_close" value passes the range check.
const NumberSetting kNumbers[] = {
    {"initLatency", &ads::AdNetworkProfile::initLatency, 0, 3600, "s before the start answers"},
    {"fillRate", &ads::AdNetworkProfile::fillRate, 0, 1, "share of loads that fill"},
    {"errorRate", &ads::AdNetworkProfile::errorRate, 0, 1,
     "share of unfilled loads that answer an internal error"},
    {"loadLatencyMin", &ads::AdNetworkProfile::loadLatencyMin, 0, 3600, "s, shortest load"},
    {"loadLatencyMax", &ads::AdNetworkProfile::loadLatencyMax, 0, 3600, "s, longest load"},
    {"expirySeconds", &ads::AdNetworkProfile::expirySeconds, 0, 1e7,
     "s a loaded full-screen ad stays showable"},
    {"showFailRate", &ads::AdNetworkProfile::showFailRate, 0, 1,
     "share of shows that fail to open"},
    {"openDelay", &ads::AdNetworkProfile::openDelay, 0, 3600, "s from show to opened"},
    {"autoCloseAfter", &ads::AdNetworkProfile::autoCloseAfter, -1, 3600,
     "s on screen before closing by itself; -1 waits for ad_close"},
    {"closeBeforeRewardRate", &ads::AdNetworkProfile::closeBeforeRewardRate, 0, 1,
     "share of rewarded shows closed before the reward"},
    {"closeControlDelay", &ads::AdNetworkProfile::closeControlDelay, 0, 3600,
     "s before the creative offers its close control"},
    {"rewardAmount", &ads::AdNetworkProfile::rewardAmount, 0, 1e9, "amount of a reward"},
    {"connectionDropRate", &ads::AdNetworkProfile::connectionDropRate, 0, 1,
     "share of loads that fail with a network error"},
    {"bannerFillRate", &ads::AdNetworkProfile::bannerFillRate, 0, 1,
     "share of banner loads that fill"},
    {"consentLatency", &ads::AdNetworkProfile::consentLatency, 0, 3600,
     "s before the consent update answers"},
};
// The on/off counterpart of NumberSetting, without a range because either value is valid.
struct BoolSetting {
  const char* name;
  bool ads::AdNetworkProfile::*member;
  const char* about;
};
const BoolSetting kBools[] = {
    {"initFails", &ads::AdNetworkProfile::initFails, "the start answers with no status"},
    {"consentRequired", &ads::AdNetworkProfile::consentRequired, "the region asks for consent"},
    {"consentUpdateFails", &ads::AdNetworkProfile::consentUpdateFails,
     "the consent update answers with an error"},
};

// Writes the profile under the same keys that SetProfile reads. The three fields outside the
// tables are listed by hand, and the form answer goes out as its word.
Json ProfileJson(const ads::AdNetworkProfile& profile) {
  Json out{{"seed", profile.seed},
           {"rewardType", profile.rewardType},
           {"formAnswer", FormAnswerName(profile.formAnswer)}};
  for (const auto& n : kNumbers) out[n.name] = profile.*n.member;
  for (const auto& b : kBools) out[b.name] = profile.*b.member;
  return out;
}

// The four fields written out here are the ones SetProfile handles by hand; the tables supply the
// rest. "reset" is an instruction, not a setting, so ProfileJson has no key for it.
std::vector<engine::DriverField> ProfileFields() {
  std::vector<engine::DriverField> fields{
      {"reset", "true: start from the immediate profile before applying the other fields"},
      {"seed", "seed of the network's generator"},
      {"rewardType", "type of a reward"},
      {"formAnswer", "what the player answers the consent form: consent, decline, fail, wait"}};
  for (const auto& n : kNumbers) fields.push_back({n.name, n.about});
  for (const auto& b : kBools) fields.push_back({b.name, b.about});
  return fields;
}

// Works on a copy of the network's current profile, so fields left out keep their present values.
// The copy also makes the command all or nothing: an error thrown at any check leaves the network
// as it was.
Json SetProfile(const Json& command, ads::SimulatedAdNetwork& network) {
  ads::AdNetworkProfile profile = network.profile();
  // Comes before the other fields so that those in the same command land on top of the immediate
  // profile. Later, it would wipe them out.
  if (field::HasField(command, "reset") && field::BoolField(command, "reset"))
    profile = ads::AdNetworkProfile::Immediate();
  // The bounds are those of an unsigned 32-bit number, so a seed within them survives the cast
  // unchanged.
  if (field::HasField(command, "seed"))
    profile.seed =
        static_cast<std::uint32_t>(field::IntegerField(command, "seed", 0, 0xFFFFFFFFll));
  if (field::HasField(command, "rewardType"))
    profile.rewardType = field::StringField(command, "rewardType");
  if (field::HasField(command, "formAnswer")) profile.formAnswer = FormAnswerField(command);
  for (const auto& n : kNumbers) {
    if (!field::HasField(command, n.name)) continue;
    const double value = field::NumberField(command, n.name);
    // For fillRate, with its range of 0 to 1, a value of 1 passes and 1.5 fails with a message
    // naming both limits.
    if (value < n.min || value > n.max)
      throw DriverError(std::string("field \"") + n.name + "\" must be from " +
                        field::FormatNumber(n.min) + " to " + field::FormatNumber(n.max));
    profile.*n.member = value;
  }
  for (const auto& b : kBools)
    if (field::HasField(command, b.name)) profile.*b.member = field::BoolField(command, b.name);
  // Checked once all fields are in, so a command giving just one latency is tested against the
  // other's current value. With a present range of 1 to 2 s, loadLatencyMin 3 alone is refused,
  // since 2 is below 3.
  if (profile.loadLatencyMax < profile.loadLatencyMin)
    throw DriverError("field \"loadLatencyMax\" must not be below \"loadLatencyMin\"");
  network.SetProfile(profile);
  return {{"profile", ProfileJson(profile)}};
}

Json State(AdNetworkSetup& setup) {
  ads::SimulatedAdNetwork& network = setup.network();
  // Stays null when no full-screen ad is showing, so the key is in the answer either way.
  Json showing = nullptr;
  if (auto s = network.showing())
    showing = {{"format", FormatName(s->format)},
               {"adUnitId", s->adUnitId},
               {"opened", s->opened},
               {"rewardEarned", s->rewardEarned}};
  Json banners = Json::array();
  for (const auto& b : network.banners())
    banners.push_back({{"adUnitId", b.adUnitId},
                       {"width", b.size.width},
                       {"height", b.size.height},
                       {"position", static_cast<int>(b.position)},
                       {"loaded", b.loaded},
                       {"visible", b.visible}});
  // Null while there is no ads controller; the network and consent parts are still answered.
  Json controller = nullptr;
  if (AdsController* ads = AdsController::Instance()) {
    // An overlay counts as up only if its reference is set and it is active along with its
    // parents.
    auto up = [](const engine::Ref<engine::SceneObject>& overlay) {
      return overlay && overlay->activeInHierarchy();
    };
    // Three states in one value: empty gives "none", true gives "started" and false gives
    // "starting". The test for empty has to come first, because the next one dereferences the
    // value.
    const char* start = !AdsController::_isInitialized   ? "none"
                        : *AdsController::_isInitialized ? "started"
                                                         : "starting";
    controller = {{"start", start},
                  {"available", ads->AdAvailability()},
                  {"deviceExcluded", ads->isDeviceExculde},
                  {"lowTier", ads->islowtierdevice},
                  {"loadingScreen", up(ads->_LoadingScreen)},
                  {"rewardedLoading", up(ads->_RewardedLoading)},
                  {"openAppLoading", up(ads->_OpenAppLoadingScreen)},
                  {"internetWarning", up(ads->_InternetWarningPannel)},
                  {"bannerShowing", ads->IsBannerShow()},
                  {"nativeBannerShowing", ads->IsNativeBannerShow()},
                  {"cpBannerShowing", ads->isBannerCPShowing},
                  {"cpNativeShowing", ads->isBannerNativeCPShowing},
                  {"cpInterstitial", up(ads->_CPInterstitalAd)},
                  {"rewardedReady", ads->IsRewaredVideo()},
                  {"anyAdShowing", AdsController::isAnyAdShowing}};
  }
  return {{"controller", controller},
          {"started", network.initializeRequested()},
          {"startRequests", network.initializeCount()},
          {"mainThreadDelivery", network.raisesOnMainThread()},
          {"pending", network.pendingAnswers()},
          {"showing", showing},
          {"banners", banners},
          {"consent", ads::ToString(setup.consent().Status())},
          {"consentForm", setup.consent().formShowing()}};
}

}  // namespace

// The lambdas that use setup hold it by reference, so it must stay alive for as long as these
// commands can run.
void AddAdCommands(engine::DriverCommands& table, AdNetworkSetup& setup) {
  table.Add("ads", "sets the simulated ad network's profile (only the fields given); answers it",
            ProfileFields(), [&setup](const Json& command, engine::EngineHost&) {
              return SetProfile(command, setup.network());
            });
  table.Add("ads_state",
            "answers the ad network's state: start, what is on screen, banners, consent", {},
            [&setup](const Json&, engine::EngineHost&) { return State(setup); });
  table.Add("ad_close", "closes the full-screen ad on screen; answers closed",
            {{"reward", "true (default): after the reward is earned; false: before it"}},
            [&setup](const Json& command, engine::EngineHost&) {
              const bool reward =
                  !field::HasField(command, "reward") || field::BoolField(command, "reward");
              // A false result means there was nothing to close, and the driver gets an error
              // instead of a "closed" answer.
              if (!setup.network().CloseShowing(reward))
                throw DriverError("no full-screen ad is on screen");
              return Json{{"closed", true}};
            });
  table.Add("consent", "answers the consent form on screen; answers the consent status",
            {{"answer", "consent or decline"}}, [&setup](const Json& command, engine::EngineHost&) {
              const std::string answer = field::StringField(command, "answer");
              // The word is checked here because the call below only compares it with "consent":
              // without this test, a misspelt answer would count as a decline.
              if (answer != "consent" && answer != "decline")
                throw DriverError("field \"answer\" must be consent or decline");
              if (!setup.consent().AnswerForm(answer == "consent"))
                throw DriverError("no consent form is on screen");
              return Json{{"status", ads::ToString(setup.consent().Status())}};
            });
  table.Add("device",
            "stands in for another device for the ad rules (read when the ads controller starts); "
            "answers model and memoryMB",
            {{"model", "device model name"},
             {"memoryMB", "system memory in megabytes"},
             {"apiLevel", "the Android API level the bridge reports"},
             {"reset", "true: report this machine again"}},
            [](const Json& command, engine::EngineHost&) {
              std::optional<std::string> model;
              std::optional<int> memory;
              // On reset both values stay empty and any model or memoryMB in the same command is
              // ignored. Otherwise a missing field is filled with what is reported now, so sending
              // only memoryMB 2048 keeps the current model.
              if (!(field::HasField(command, "reset") && field::BoolField(command, "reset"))) {
                model = field::HasField(command, "model") ? field::StringField(command, "model")
                                                          : engine::Application::DeviceModel();
                memory =
                    field::HasField(command, "memoryMB")
                        ? static_cast<int>(field::IntegerField(command, "memoryMB", 0, 1 << 30))
                        : engine::Application::SystemMemoryMB();
              }
              engine::Application::SetDeviceOverride(model, memory);
              // Handled apart from the model and memory, so it applies with or without reset.
              if (field::HasField(command, "apiLevel"))
                android::standin::SetApiLevel(
                    static_cast<int>(field::IntegerField(command, "apiLevel", 1, 1000)));
              // Read back after the override is set, so the answer gives the values now in force,
              // not an echo of the command.
              return Json{{"model", engine::Application::DeviceModel()},
                          {"memoryMB", engine::Application::SystemMemoryMB()}};
            });
  table.Add("focus", "the app goes to the background or returns to the foreground",
            {{"background", "true: leave the app; false: come back"}},
            [](const Json& command, engine::EngineHost&) {
              const bool background = field::BoolField(command, "background");
              engine::Application::NotifyFocus(background);
              return Json{{"background", background}};
            });
}

}  // namespace app
