// Our daily and timed rewards service: claim rules over the stored settings and a settable
// clock. Its records: "DailyRewards.lastClaimDay" (the local calendar day of the last claim,
// in days since 1970), "DailyRewards.lastDay" (the ladder's day it paid),
// "TimedRewards.lastClaim" (seconds since 1970, as text) and "TimedRewards.nextPrize".
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/engine/Prefs.h"
#include "platform/rewards/Rewards.h"

namespace rewards {
namespace {

// These names tie the code to saved progress: under a new name, an earlier claim would look as if
// it had never been made.
constexpr const char* kLastClaimDay = "DailyRewards.lastClaimDay";
constexpr const char* kLastDay = "DailyRewards.lastDay";
constexpr const char* kTimedLastClaim = "TimedRewards.lastClaim";
constexpr const char* kTimedNextPrize = "TimedRewards.nextPrize";

// A static inside a function exists from its first use, so the clock works even during the
// start-up of other statics.
std::function<std::int64_t()>& ClockSource() {
  static std::function<std::int64_t()> source;
  return source;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end of the year; January and
  // February belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. The shift for negative years makes the division round
  // down, so the year of the era stays within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1 January 1970 the year becomes 1969, era 4, year of era 369, day of year 306 and day of
  // era 135080; 4 * 146097 + 135080 - 719468 is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::tm LocalTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// The local calendar day of a moment.
std::int64_t LocalDay(std::int64_t seconds) {
  const std::tm local = LocalTime(seconds);
  return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday));
}

// Seconds from `seconds` to the next local midnight.
std::int64_t SecondsToMidnight(std::int64_t seconds) {
  std::tm local = LocalTime(seconds);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // mktime normalizes the date, so the 32nd of a 31-day month becomes the 1st of the next.
  local.tm_mday += 1;
  // Lets mktime decide whether summer time holds at that midnight, so days of 23 or 25 hours are
  // counted right.
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local)) - seconds;
}

// Gives -1 for a record that is absent, empty, not a number or out of range; SecondsToReady takes
// that as ready.
std::int64_t StoredSeconds(const char* key) {
  const std::string text = engine::Prefs::GetString(key, "");
  try {
    return text.empty() ? -1 : std::stoll(text);
  } catch (...) {
    return -1;  // an unreadable record counts as no claim
  }
}

// Brings any index into 0 to count - 1: with 5 prizes, 5 gives 0 and -1 gives 4. An empty list
// gives 0, which avoids a division by zero.
int Wrap(int value, int count) {
  return count <= 0 ? 0 : ((value % count) + count) % count;
}

}  // namespace

std::int64_t Clock::Now() {
  if (ClockSource()) return ClockSource()();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// An empty function brings the system clock back.
void Clock::Set(std::function<std::int64_t()> now) {
  ClockSource() = std::move(now);
}

// An amount below 1 is left out, so the notice names only the unit.
std::string ClaimNotice(const Reward& reward) {
  if (reward.reward < 1) return "You got " + reward.unit + "!";
  return "You got " + std::to_string(reward.reward) + " " + reward.unit + "!";
}

// Days are counted from 0 in the code and from 1 on the screen.
std::string DayCaption(int day) {
  return "Day " + std::to_string(day + 1);
}

// ---- daily ----

DailyRewards& DailyRewards::GetInstance(int) {
  static DailyRewards service;
  return service;
}

void DailyRewards::SetPrizes(std::vector<Reward> prizes) {
  prizes_ = std::move(prizes);
}

Reward DailyRewards::GetReward(int day) const {
  if (day < 0 || day >= dayCount()) return {};
  return prizes_[static_cast<size_t>(day)];
}

// With a last claim on day 100 that paid ladder day 2 of 7, day 101 gives 3 and day 102 gives 0.
// After ladder day 6 comes 0 again. On the day of the claim itself this already names the
// following day, though CanClaim still refuses it.
int DailyRewards::nextDay() const {
  if (!engine::Prefs::HasKey(kLastClaimDay)) return 0;
  const std::int64_t last = engine::Prefs::GetInt(kLastClaimDay, 0);
  const std::int64_t today = LocalDay(Clock::Now());
  if (today > last + 1) return 0;  // a day was missed: the ladder starts again
  return Wrap(engine::Prefs::GetInt(kLastDay, 0) + 1, dayCount());
}

bool DailyRewards::CanClaim() const {
  if (dayCount() == 0) return false;
  if (!engine::Prefs::HasKey(kLastClaimDay)) return true;
  // A strictly later calendar day is needed, not 24 hours: a claim at 23:59 allows the next one a
  // minute later. A clock set back does not open a second claim.
  return LocalDay(Clock::Now()) > engine::Prefs::GetInt(kLastClaimDay, 0);
}

// Without a listener nothing is claimed, so a day is not used up with nobody to pay it out.
bool DailyRewards::ClaimPrize() {
  if (!CanClaim() || onClaimPrize.empty()) return false;
  // Read before the records change, because nextDay is worked out from them.
  const int day = nextDay();
  engine::Prefs::SetInt(kLastClaimDay, static_cast<std::int32_t>(LocalDay(Clock::Now())));
  engine::Prefs::SetInt(kLastDay, day);
  // Called after the records are written, so a listener that asks again finds the day already
  // claimed.
  onClaimPrize.Invoke(day);
  return true;
}

// ---- timed ----

TimedRewards& TimedRewards::GetInstance(int) {
  static TimedRewards service;
  return service;
}

void TimedRewards::SetPrizes(std::vector<Reward> prizes, std::int64_t countdownSeconds) {
  prizes_ = std::move(prizes);
  // A negative countdown becomes 0, which makes the next prize ready at once.
  countdown_ = countdownSeconds < 0 ? 0 : countdownSeconds;
}

Reward TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(prizes_.size())) return {};
  return prizes_[static_cast<size_t>(index)];
}

// Wrapped on reading too, since the stored index may come from a longer prize list.
int TimedRewards::nextPrize() const {
  return Wrap(engine::Prefs::GetInt(kTimedNextPrize, 0), static_cast<int>(prizes_.size()));
}

std::int64_t TimedRewards::SecondsToReady() const {
  const std::int64_t last = StoredSeconds(kTimedLastClaim);
  if (last < 0) return 0;
  // With a claim at 1000 and a countdown of 600, the time 1200 leaves 400 seconds, and 1600 or
  // later leaves 0.
  const std::int64_t left = last + countdown_ - Clock::Now();
  return left > 0 ? left : 0;
}

bool TimedRewards::ClaimPrize() {
  if (prizes_.empty() || !CanClaim() || onClaimPrize.empty()) return false;
  // As with the daily claim, the index is taken before the records move on, and the listener is
  // called after they are written.
  const int index = nextPrize();
  engine::Prefs::SetString(kTimedLastClaim, std::to_string(Clock::Now()));
  engine::Prefs::SetInt(kTimedNextPrize, Wrap(index + 1, static_cast<int>(prizes_.size())));
  onClaimPrize.Invoke(index);
  return true;
}

// ---- panels ----

namespace {

// 3725 seconds give "01:02:05". Hours are not wrapped into days, so 360000 seconds give
// "100:00:00".
std::string Countdown(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

// Each part of the notice is optional, and a reward without a sprite leaves the picture as it was.
// The object is activated last, with its contents already set.
void ShowNotice(const engine::Ref<engine::SceneObject>& notice,
                const engine::Ref<engine::Text>& text, const engine::Ref<engine::Image>& image,
                const Reward& reward) {
  if (text) text->text = ClaimNotice(reward);
  if (image && reward.sprite) image->picture = reward.sprite;
  if (notice) notice->SetActive(true);
}

}  // namespace

void DailyRewardsPanel::OnEnable() {
  if (notice) notice->SetActive(false);
  Refresh();
}

void DailyRewardsPanel::OnUpdate() {
  Refresh();
}

// Rebuilds the whole panel from the service and keeps no state of its own. The lists of texts and
// faces may be shorter than the ladder or have empty places; those days are skipped.
void DailyRewardsPanel::Refresh() {
  DailyRewards& service = DailyRewards::GetInstance();
  const bool due = service.CanClaim();
  const int next = service.nextDay();
  for (int day = 0; day < service.dayCount(); ++day) {
    const size_t i = static_cast<size_t>(day);
    if (i < dayTexts.size() && dayTexts[i]) dayTexts[i]->text = DayCaption(day);
    if (i < amountTexts.size() && amountTexts[i])
      amountTexts[i]->text = std::to_string(service.GetReward(day).reward);
    // With next at 2 and a claim due, days 0 and 1 are shown as claimed, day 2 as due and the
    // others as later. Once day 2 is claimed, next is 3 but not due, so day 3 keeps the later
    // color.
    if (i < dayFaces.size() && dayFaces[i])
      dayFaces[i]->color = day < next ? claimedColor : day == next && due ? dueColor : laterColor;
  }
  if (statusText)
    statusText->text = due ? "You can claim your reward!"
                           : "Next reward in " + Countdown(SecondsToMidnight(Clock::Now()));
  if (claimButton) claimButton->interactable = due;
}

void DailyRewardsPanel::Claim() {
  DailyRewards& service = DailyRewards::GetInstance();
  // Remembered before the claim, because nextDay moves on once the claim is recorded and the
  // notice would show the wrong reward.
  const int day = service.nextDay();
  if (!service.ClaimPrize()) return;
  onButtonSound.Invoke();
  ShowNotice(notice, noticeText, noticeImage, service.GetReward(day));
  Refresh();
}

void TimedRewardsPanel::OnEnable() {
  if (notice) notice->SetActive(false);
  Refresh();
}

void TimedRewardsPanel::OnUpdate() {
  Refresh();
}

void TimedRewardsPanel::Refresh() {
  TimedRewards& service = TimedRewards::GetInstance();
  const std::int64_t left = service.SecondsToReady();
  // Zero seconds left means ready, for the text here and for the button below.
  if (statusText) statusText->text = left == 0 ? "Reward Ready!" : Countdown(left);
  if (claimButton) claimButton->interactable = left == 0;
}

void TimedRewardsPanel::Claim() {
  TimedRewards& service = TimedRewards::GetInstance();
  // Taken before the claim advances the stored index, so the notice shows the prize that was paid.
  // A refused claim returns without sound or notice.
  const int index = service.nextPrize();
  if (!service.ClaimPrize()) return;
  onButtonSound.Invoke();
  ShowNotice(notice, noticeText, noticeImage, service.GetReward(index));
  Refresh();
}

}  // namespace rewards
