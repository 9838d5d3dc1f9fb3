/*
 * Initializes the ads controller on creation, or does nothing without one.
 */
#include "ads/placements/InitializeAds.h"

#include "ads/AdsController.h"

void InitializeAds::OnCreate() {
  if (AdsController* controller = AdsController::Instance()) controller->Initialize();
}
