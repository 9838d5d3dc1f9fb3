#pragma once
// The device of headless runs and tests: plays nothing, records every voice it is given and
// answers what is audible now. Mix gives the samples a real device would play; it has no audio
// thread, so Mix is called on the thread that submits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  // One started sound, recorded in the frame the device first got it.
  struct Record {
    std::string clip;
    std::string source;
    float volume = 1;
    float gain = 1;
    bool oneShot = false;
    bool loop = false;
    std::uint64_t frame = 0;
    double time = 0;
  };

  void Submit(const AudioFrame& frame) override;
  // As Submit, but the frame's contents become the latest frame without a copy.
  const AudioFrame& Hand(AudioFrame& frame) override;

  // The sounds started, oldest first; at least the latest kHistoryLimit are kept.
  static constexpr std::size_t kHistoryLimit = 10000;
  const std::vector<Record>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }
  int StartCount(std::string_view clip) const;
  // Voices of the latest frame that a listener hears: not paused, gain above 0.
  std::vector<Voice> Audible() const;
  bool IsAudible(std::string_view clip) const;
  const AudioFrame& latest() const { return latest_; }

  void Mix(float* out, int frames, int channels, int rate) {
    mixer_.Mix(out, frames, channels, rate);
  }

 private:
  // Records the voices new to the device and passes them all to the mixer.
  void Take(const AudioFrame& frame);

  AudioFrame latest_;
  std::vector<std::uint64_t> known_;  // voice ids of the latest frame
  std::vector<std::uint64_t> ids_;    // this frame's, built beside known_
  std::vector<Record> history_;
  VoiceMixer mixer_{VoiceMixer::Threads::One};
};

}  // namespace engine
