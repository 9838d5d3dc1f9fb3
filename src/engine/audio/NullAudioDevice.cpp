/*
 * Stands in for real output by keeping the latest frame, a history of started sounds and a mixer
 * fed with the same voices. Submit and Hand both pass the frame through Take and differ only in
 * how they keep it.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <utility>

namespace engine {

void NullAudioDevice::Submit(const AudioFrame& frame) {
  Take(frame);
  latest_ = frame;
}

const AudioFrame& NullAudioDevice::Hand(AudioFrame& frame) {
  Take(frame);
  // Take has to come first: after the swap the caller's frame holds the previous contents.
  std::swap(latest_, frame);
  return latest_;
}

void NullAudioDevice::Take(const AudioFrame& frame) {
  ids_.clear();
  for (const Voice& v : frame.voices) {
    ids_.push_back(v.id);
    // Only the previous frame's ids are known, so a voice that is left out for a frame and then
    // returns is recorded as a new start.
    if (std::find(known_.begin(), known_.end(), v.id) != known_.end()) continue;
    history_.push_back({v.clip ? v.clip->name() : std::string(), v.sourceName, v.volume, v.gain,
                        v.oneShot, v.loop, frame.frame, frame.time});
  }
  // A long headless run keeps only the latest starts, so the record cannot grow without bound.
  if (history_.size() > 2 * kHistoryLimit)
    history_.erase(history_.begin(), history_.end() - kHistoryLimit);
  // This frame's ids become the known ones; the old list is cleared at the next call and its
  // storage reused.
  known_.swap(ids_);
  mixer_.Update(frame.voices);
}

int NullAudioDevice::StartCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                        [&](const Record& r) { return r.clip == clip; }));
}

std::vector<Voice> NullAudioDevice::Audible() const {
  std::vector<Voice> out;
  for (const Voice& v : latest_.voices)
    if (!v.paused && v.gain > 0) out.push_back(v);
  return out;
}

bool NullAudioDevice::IsAudible(std::string_view clip) const {
  for (const Voice& v : Audible())
    if (v.clip && v.clip->name() == clip) return true;
  return false;
}

}  // namespace engine
