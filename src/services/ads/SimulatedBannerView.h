#pragma once
// A banner view of the simulated network: loads with the profile's banner fill rate and
// latency, is drawn by the desktop as a test banner at its anchor while shown, and records an
// impression and a paid value the first time a loaded banner is shown.
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"

namespace ads {

class SimulatedAdNetwork;

class SimulatedBannerView final : public BannerView,
                                  public std::enable_shared_from_this<SimulatedBannerView> {
 public:
  SimulatedBannerView(std::weak_ptr<SimulatedAdNetwork> network, std::string adUnitId, AdSize size,
                      AdPosition position);

  void LoadAd() override;
  void Show() override;
  void Hide() override { visible_ = false; }
  void SetPosition(AdPosition position) override { position_ = position; }
  void Destroy() override;
  float GetHeightInPixels() const override;
  float GetWidthInPixels() const override;
  std::string ResponseInfo() const override { return responseInfo_; }

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool visible() const { return visible_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }

 private:
  void RecordImpression();

  std::weak_ptr<SimulatedAdNetwork> network_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  std::string responseInfo_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
  bool impressionRecorded_ = false;
};

}  // namespace ads
