#pragma once
// Mixes the voices of the latest frame into an output buffer. Update runs on the main thread,
// Mix on the device's audio thread; both take the mixer's own lock, so a device needs no other.
// A device without an audio thread (it mixes where it submits) makes a mixer that takes none.
// Each voice keeps its own read position across frames (so the sound runs on smoothly between
// frame updates); a voice new to the mixer starts at the position the frame gives.
#include <bit>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class VoiceMixer {
 public:
  enum class Threads { Two, One };  // Mix on an audio thread, or on the thread of Update
  explicit VoiceMixer(Threads threads = Threads::Two) : locking_(threads == Threads::Two) {}

  // Main thread only (it reads its own list there without the lock; only it changes the list).
  void Update(const std::vector<Voice>& voices);
  // Writes frames x channels interleaved samples at rate: the sum of the voices that are not
  // paused, each resampled (linear, times its pitch) and scaled by its gain, held within -1 to 1.
  // Mono clips go to every channel; stereo clips to the first two (averaged for mono output).
  // A gain change is ramped over the buffer to avoid clicks.
  void Mix(float* out, int frames, int channels, int rate);
  std::size_t voiceCount() const;

 private:
  // What mixing reads of a voice: its settings, without its names.
  struct Sound {
    std::uint64_t id = 0;
    AudioClipPtr clip;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;

    explicit Sound(const Voice& v) { Take(v); }
    // Written field by field: the clip handle is left alone when it is the same one.
    void Take(const Voice& v) {
      id = v.id;
      clip = v.clip;
      gain = v.gain;
      pitch = v.pitch;
      loop = v.loop;
      paused = v.paused;
    }
    bool SameSettings(const Voice& v) const {  // bit for bit
      return clip == v.clip &&
             std::bit_cast<std::uint32_t>(gain) == std::bit_cast<std::uint32_t>(v.gain) &&
             std::bit_cast<std::uint32_t>(pitch) == std::bit_cast<std::uint32_t>(v.pitch) &&
             loop == v.loop && paused == v.paused;
    }
  };
  struct Playing {
    Sound sound;
    double cursor = 0;      // clip frames
    float appliedGain = 0;  // gain at the end of the last mix
    bool ended = false;
  };
  enum class Change { None, Settings, Voices };
  // How the frame's voices differ from the list: not at all, only in settings (the same voices
  // in the same order), or in which voices there are.
  Change ChangeFrom(const std::vector<Voice>& voices) const;
  static void MixVoice(Playing& p, float* out, int frames, int channels, int rate);
  // The mixer's lock, or nothing for a mixer of one thread.
  std::unique_lock<std::mutex> Lock() const {
    return locking_ ? std::unique_lock(mutex_) : std::unique_lock<std::mutex>();
  }

  bool locking_;
  mutable std::mutex mutex_;
  std::vector<Playing> playing_;
  std::vector<Playing> next_;  // the next frame's list, built here so that its storage stays
  bool repeatedIds_ = false;   // the list holds a voice id more than once
};

}  // namespace engine
