#pragma once
// A sound player on a scene object: one main clip (played, looped, paused, stopped) plus any
// number of one-shots started over it. Playback advances in real time, frame by frame, in the
// audio system; the global pause (Audio::SetPaused) holds it where it is.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioSource final : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the main clip (one-shots go on).
  void setClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void setPitch(float pitch);  // playback speed, clamped to [0, 3]
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void setMute(bool mute) { mute_ = mute; }
  // Starts the clip when the player is enabled.
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool play) { playOnEnable_ = play; }
  // Keeps sounding through the global pause.
  bool ignoreGlobalPause() const { return ignoreGlobalPause_; }
  void setIgnoreGlobalPause(bool ignore) { ignoreGlobalPause_ = ignore; }
  // The mixer group it plays through; null plays straight to the output.
  const std::shared_ptr<AudioMixerGroup>& outputGroup() const { return output_; }
  void setOutputGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

  // Plays the clip from the start. Nothing happens without a clip, or while the player is
  // disabled or inactive.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Starts clip once over whatever plays, at volume x volumeScale; overlapping one-shots all
  // sound. Same conditions as Play.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  // True while the clip or a one-shot sounds and the player is not paused (the global pause
  // does not change it).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Position of the clip, seconds; 0 when stopped or ended.
  float time() const { return static_cast<float>(main_.position); }
  // Seeks the clip (clamped to its length).
  void setTime(float seconds);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Playback {
    AudioClipPtr clip;
    double position = 0;  // seconds
    float volumeScale = 1;
    std::uint64_t voiceId = 0;  // 0 until the audio system hands it to the device
    double length = 0;          // the clip's, seconds: taken once, as the clip never changes
  };
  bool CanPlay() const;
  // Moves playback on by seconds of real time; ended sounds are dropped.
  void Advance(double seconds, bool globallyPaused);

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnEnable_ = false;
  bool ignoreGlobalPause_ = false;
  std::shared_ptr<AudioMixerGroup> output_;

  Playback main_;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<Playback> oneShots_;
};

}  // namespace engine
