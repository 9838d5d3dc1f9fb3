#pragma once
// Plays the world's audio players on a device. At each frame start it moves every playing
// sound on by the frame's real time (unless globally paused) and ends finished ones; at frame
// end it hands the device the voices that sound now. Players register themselves while enabled.
// A new audio system starts with the global pause off.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/WorldSystem.h"
#include "platform/engine/Ref.h"

namespace engine {

class AudioSource;

class AudioSystem final : public WorldSystem {
 public:
  // Plays on a device it does not own (which must outlive it); without one, on a NullAudioDevice
  // of its own.
  explicit AudioSystem(AudioDevice* device = nullptr);
  // Plays on a device it owns.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);

  // The audio system of the current world, or null.
  static AudioSystem* Current();

  AudioDevice& device() { return *device_; }
  template <class T>
  T* deviceAs() {
    return dynamic_cast<T*>(device_);
  }
  // The frame most recently handed to the device.
  const AudioFrame& lastFrame() const { return *lastFrame_; }

  void Register(AudioSource& source);
  void Unregister(const AudioSource& source);

  void OnFrameStart() override;
  void OnFrameEnd() override;

 private:
  const std::vector<AudioSource*>& LivePlayers();
  void AddVoice(AudioSource& source, bool oneShot, std::size_t index);

  std::unique_ptr<AudioDevice> owned_;
  AudioDevice* device_ = nullptr;
  std::vector<Ref<AudioSource>> sources_;
  // The players of sources_, in the same order, as plain pointers. A destroyed player's handle
  // resolves to null at once, nothing is freed before it is destroyed, and every destruction
  // moves the world's hierarchy version on: while that stays where it was when the handles were
  // last resolved, the pointers are good. Register and Unregister keep both lists.
  std::vector<AudioSource*> live_;
  std::uint64_t liveVersion_ = 0;  // the hierarchy version live_ was resolved at (0: never)
  AudioFrame frame_;               // written over each frame end, then handed to the device
  const AudioFrame* lastFrame_ = &frame_;
  std::size_t voiceCount_ = 0;  // voices of frame_ written this frame
  std::uint64_t nextVoiceId_ = 1;
};

}  // namespace engine
