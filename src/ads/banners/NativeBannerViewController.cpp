/*
 * Opened full-screen content marks the banner as showing and refreshes its size, leaving
 * isBannerBGShow unchanged.
 */
#include "ads/banners/NativeBannerViewController.h"

#include "platform/engine/Log.h"

void NativeBannerViewController::OnFullScreenOpened() {
  IsBannerShow = true;
  RefreshSize();
  engine::Log::Info("Banner view full screen content opened.");
}
