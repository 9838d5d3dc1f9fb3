#pragma once
// The output behind the audio system. Once per frame, on the main thread, the system hands the
// device every voice that should sound now. A device that makes sound owns a VoiceMixer, passes
// the voices to it, and pulls samples from it in its callback (VoiceMixer::Mix).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace engine {

// One sounding clip of one player: the player's clip or one of its one-shots.
struct Voice {
  std::uint64_t id = 0;  // stable for one playback; a restart or seek makes a new voice
  AudioClipPtr clip;
  double position = 0;  // seconds into the clip at this frame (where a new voice starts)
  float volume = 1;     // player volume x one-shot scale
  float gain = 1;       // volume x mixer group gains, 0 when muted: what the mixer applies
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  bool paused = false;     // paused by its player or by the global pause
  std::string sourceName;  // the player's scene object
};

struct AudioFrame {
  std::vector<Voice> voices;
  bool globallyPaused = false;
  std::uint64_t frame = 0;  // frame count of the world
  double time = 0;          // real time of the world, seconds
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Submit(const AudioFrame& frame) = 0;
  // Submits a frame its sender has finished with and tells where the frame is kept now. A
  // device that keeps the latest frame takes it over, leaving its previous one in `frame` (to be
  // written over by the next); by default the frame is submitted and stays where it is.
  virtual const AudioFrame& Hand(AudioFrame& frame) {
    Submit(frame);
    return frame;
  }
};

}  // namespace engine
