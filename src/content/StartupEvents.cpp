/*
 * Creates the set of start-up event objects once, on first request, and returns that same set
 * afterwards, so a raiser and a listener share one instance.
 */
#include "content/StartupEvents.h"

namespace content {
namespace {

template <class Kind>
std::shared_ptr<Kind> Make(const char* description) {
  auto asset = std::make_shared<Kind>();
  asset->DescriptionText = description;
  return asset;
}

}  // namespace

const StartupEventAssets& StartupEvents() {
  // The initialisers match the struct's fields by position, so both lists must keep the same
  // order.
  static const StartupEventAssets assets{
      Make<FirebaseInit>("The start-up screen has warmed the web view: start analytics"),
      Make<FirebaseRemoteInit>("Analytics is ready: start the remote configuration"),
      Make<FirebaseCrashlyticsInit>("Remote configuration started: switch on crash reporting"),
      Make<FirebaseAnalyticsInit>("Crash reporting is on: switch on analytics collection"),
      Make<AdsInit>("Analytics collection is on: start the ads controller"),
      Make<OnGameResourcesAdded>("Not raised by anything"),
  };
  return assets;
}

}  // namespace content
