/*
 * Keeps the playback state of one player: a main clip and a list of one-shots that sound over it.
 * Play and PlayOneShot only set up that state; the audio system turns it into voices at frame end
 * and calls Advance at frame start. A voice id of 0 marks a sound that has not been handed to the
 * device yet.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Setting the same clip again leaves it playing. A different one ends the main sound, while
// one-shots run on.
void AudioSource::setClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  playing_ = false;
  main_ = {};
}

void AudioSource::setVolume(float volume) {
  if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
  if (!std::isnan(pitch)) pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay()) return;
  clip_->Prepare();
  // The voice id goes back to 0, so playing again while the clip sounds restarts it as a new
  // voice.
  main_ = {clip_, 0, 1, 0, clip_->length()};
  playing_ = true;
  paused_ = false;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  main_ = {};
  oneShots_.clear();
}

void AudioSource::Pause() {
  // With nothing sounding the flag stays off, so a one-shot started later is not held back.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip || !CanPlay() || std::isnan(volumeScale)) return;
  clip->Prepare();
  // Read before the push, which moves the clip handle away.
  const double length = clip->length();
  oneShots_.push_back({std::move(clip), 0, std::max(volumeScale, 0.0f), 0, length});
}

bool AudioSource::isPlaying() const {
  return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::setTime(float seconds) {
  if (!main_.clip || std::isnan(seconds)) return;
  main_.position = std::clamp(static_cast<double>(seconds), 0.0, main_.length);
  main_.voiceId = 0;  // the device starts a new voice at the new place
}

void AudioSource::OnEnable() {
  if (AudioSystem* system = AudioSystem::Current()) system->Register(*this);
  if (playOnEnable_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* system = AudioSystem::Current()) system->Unregister(*this);
}

void AudioSource::OnDestroy() {
  if (AudioSystem* system = AudioSystem::Current()) system->Unregister(*this);
}

bool AudioSource::CanPlay() const {
  return isActiveAndEnabled();
}

void AudioSource::Advance(double seconds, bool globallyPaused) {
  if (paused_ || (globallyPaused && !ignoreGlobalPause_)) return;
  // Pitch scales the speed: 0.02 s at pitch 1.5 moves a sound on by 0.03 s, and pitch 0 holds it
  // in place.
  const double step = seconds * pitch_;
  // A sound moves on only once the device has had it, so every sound starts at its beginning.
  if (playing_ && main_.voiceId != 0) {
    const double length = main_.length;
    main_.position += step;
    if (main_.position >= length) {
      if (loop_ && length > 0) {
        // Keeps the overshoot so the loop stays in time: 2.05 s in a 2 s clip becomes 0.05 s.
        main_.position = std::fmod(main_.position, length);
      } else {
        playing_ = false;
        main_ = {};
      }
    }
  }
  if (oneShots_.empty()) return;
  std::erase_if(oneShots_, [step](Playback& shot) {
    if (shot.voiceId == 0) return false;
    shot.position += step;
    return shot.position >= shot.length;
  });
}

}  // namespace engine
