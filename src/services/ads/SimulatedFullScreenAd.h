#pragma once
// A full-screen ad handed out by the simulated network: showable until used, destroyed or
// expired; a show opens it, records an impression and a paid value, pays the reward of the
// rewarded formats and closes it (by itself after the profile's time, or when closed by hand).
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"

namespace ads {

class SimulatedAdNetwork;

class SimulatedFullScreenAd final : public FullScreenAd,
                                    public std::enable_shared_from_this<SimulatedFullScreenAd> {
 public:
  SimulatedFullScreenAd(std::weak_ptr<SimulatedAdNetwork> network, AdFormat format,
                        std::string adUnitId, std::string responseInfo, double expiresAt);

  AdFormat format() const override { return format_; }
  bool CanShowAd() const override;
  void Show(std::function<void(const Reward&)> onUserEarnedReward = {}) override;
  void Destroy() override { destroyed_ = true; }
  std::string ResponseInfo() const override { return responseInfo_; }

  const std::string& adUnitId() const { return adUnitId_; }
  bool rewarded() const;
  bool rewardEarned() const { return rewardEarned_; }
  bool opened() const { return opened_; }
  double shownAt() const { return shownAt_; }
  // Takes the ad off the screen; the reward first when earned (rewarded formats only).
  void Close(bool earnReward);

 private:
  void Fail(int code, const std::string& message);

  std::weak_ptr<SimulatedAdNetwork> network_;
  AdFormat format_;
  std::string adUnitId_;
  std::string responseInfo_;
  double expiresAt_;
  double shownAt_ = 0.0;
  bool used_ = false;
  bool destroyed_ = false;
  bool onScreen_ = false;
  bool opened_ = false;
  bool rewardEarned_ = false;
  std::function<void(const Reward&)> onReward_;
};

}  // namespace ads
