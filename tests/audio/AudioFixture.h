#pragma once
// A headless world with the audio system on its recording null device, and clips of a constant
// level (easy to recognise in a mix).
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine_core/WorldFixture.h"
#include "platform/engine/Audio.h"
#include "platform/engine/SceneObject.h"

namespace engine::testing {

// A mono clip at 1000 frames per second holding one level for `seconds`.
inline AudioClipPtr LevelClip(const std::string& name, float level, double seconds) {
  return AudioClip::Create(name, 1000, 1,
                           std::vector<float>(static_cast<std::size_t>(seconds * 1000), level));
}

class AudioFixture : public WorldFixture {
 protected:
  AudioFixture()
      : audio(world.AddSystem<AudioSystem>()), device(*audio.deviceAs<NullAudioDevice>()) {}
  ~AudioFixture() override { Audio::SetPaused(false); }

  AudioSource* Player(const std::string& name) {
    return CreateObject(name)->AddComponent<AudioSource>();
  }
  // One output frame of the latest voices, mono at 1000 Hz.
  float MixOne() {
    float out = 0;
    device.Mix(&out, 1, 1, 1000);
    return out;
  }

  AudioSystem& audio;
  NullAudioDevice& device;
};

}  // namespace engine::testing
