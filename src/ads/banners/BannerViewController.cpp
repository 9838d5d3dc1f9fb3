/*
 * Opened full-screen content marks both banner and background as showing, then refreshes the size.
 */
#include "ads/banners/BannerViewController.h"

#include "platform/engine/Log.h"

void BannerViewController::OnFullScreenOpened() {
  IsBannerShow = true;
  isBannerBGShow = true;
  RefreshSize();
  engine::Log::Info("Banner view full screen content opened.");
}
