/*
 * Maps sound names to clips and drives two players, one for effects and one for looping music.
 * Volume setters check the value, apply it and then store it; creation takes the stored values
 * through the same apply steps without writing them back. Players and mixer group may be unset, in
 * which case the step concerned is skipped.
 */
#include "core/SoundController.h"

#include <algorithm>
#include <cmath>

#include "core/StoredKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace {
constexpr const char* kVehicleVolumeParameter = "volume";

// Volumes are linear factors from 0 to 1; a value that is not a number is refused.
bool SaneVolume(float& volume, const char* what) {
  // Has to come before the clamp, since NaN fails both comparisons in std::clamp and would pass
  // through unchanged.
  if (!std::isfinite(volume)) {
    engine::Log::Error(std::string("SoundController: ignored a ") + what +
                       " volume that is not a number");
    return false;
  }
  // Written through the reference, so the caller goes on with the limited value: 1.5 becomes 1.
  volume = std::clamp(volume, 0.0f, 1.0f);
  return true;
}

// A stored volume that is not a finite number reads as full volume, the value when absent.
float StoredVolume(const FloatKey& key) {
  float v = key.Get();
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : key.absent();
}
}  // namespace

void SoundController::OnCreate() {
  // A later instance leaves the shared reference alone but still applies the volumes to its own
  // players.
  if (!instance) instance = this;
  SetVolumeValues();
  engine::KeepAcrossScenes(gameObject());
}

engine::AudioClipPtr SoundController::EffectClip(AudioClips clip) const {
  switch (clip) {
    case AudioClips::button:
      return buttonClick;
    case AudioClips::back:
      return backClick;
    case AudioClips::levelComplete:
      return levelComplete;
    case AudioClips::coinPick:
      return coinPickSFX;
    case AudioClips::coinCollect:
      return coinCollectSFX;
    case AudioClips::carParked:
      return carParked;
    case AudioClips::type:
      return typingSound;
    case AudioClips::badge:
      return winningBadge;
    case AudioClips::swoosh:
      return swooshSound;
    case AudioClips::achievment:
      return achievement;
    case AudioClips::achievmentUnlocked:
      return achvmntUnlocked;
    // Music selections yield null, which PlayOneShot skips.
    case AudioClips::birdsAmbience:
    case AudioClips::gamePlay:
      return nullptr;
  }
  return nullptr;
}

void SoundController::PlayOneShot(AudioClips clip) {
  engine::AudioClipPtr sound = EffectClip(clip);
  if (sound && sfxSource) sfxSource->PlayOneShot(std::move(sound));
}

void SoundController::PlayMusic() {
  if (!musicSource) return;
  musicSource->setClip(bgMusic);
  musicSource->setVolume(1.0f);
  musicSource->setLoop(true);
  musicSource->Play();
}

void SoundController::GamePlayMusic(AudioClips clip, float volume) {
  if (!musicSource) return;
  // Any other selection matches neither test and keeps the clip already set.
  if (clip == AudioClips::gamePlay) musicSource->setClip(gamePlayMusic);
  if (clip == AudioClips::birdsAmbience) musicSource->setClip(birdsSound);
  // A refused volume leaves the player's current one in place, and the music still starts.
  if (SaneVolume(volume, "music")) musicSource->setVolume(volume);
  musicSource->setLoop(true);
  musicSource->Play();
}

void SoundController::StopMusic() {
  if (musicSource) musicSource->Stop();
}

void SoundController::SetMusicVolume(float Vol) {
  // Returning here keeps a refused value out of both the player and the store.
  if (!SaneVolume(Vol, "music")) return;
  ApplyMusicVolume(Vol);
  StoredKeys::MusicVol.Set(Vol);
}

void SoundController::SetSFXVolume(float Vol) {
  if (!SaneVolume(Vol, "effect")) return;
  ApplyEffectVolume(Vol);
  StoredKeys::SfxVol.Set(Vol);
}

void SoundController::SetVolumeValues() {
  ApplyMusicVolume(StoredVolume(StoredKeys::MusicVol));
  ApplyEffectVolume(StoredVolume(StoredKeys::SfxVol));
}

float SoundController::EffectVolumeToDecibels(float volume) {
  // A volume of 0.5 gives about -6 dB; 0.00001 would give -100 dB and is raised to the floor. Zero
  // takes the other branch because its logarithm is minus infinity.
  return volume > 0 ? std::max(20.0f * std::log10(volume), engine::AudioMixer::kSilentDb)
                    : engine::AudioMixer::kSilentDb;
}

void SoundController::ApplyMusicVolume(float volume) {
  if (musicSource) musicSource->setVolume(volume);
}

void SoundController::ApplyEffectVolume(float volume) {
  if (sfxSource) sfxSource->setVolume(volume);
  if (!vehicleAudioMixer) return;
  if (auto mixer = vehicleAudioMixer->audioMixer())
    mixer->SetFloat(kVehicleVolumeParameter, EffectVolumeToDecibels(volume));
}
