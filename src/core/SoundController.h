#pragma once
// The one place that plays music and sound effects: a music player that loops one clip at a
// time and an effect player on which short clips overlap. It also applies and stores the two
// volumes, the effect volume reaching the vehicles' own sounds through their mixer group.
// Shared instance of the first-kept, all-lasting kind; lives in the start-up scene.
#include <memory>

#include "core/AudioClips.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class SoundController : public engine::Component {
 public:
  static inline engine::Ref<SoundController> instance;

  // Set in the scene.
  engine::Ref<engine::AudioSource> sfxSource;
  engine::Ref<engine::AudioSource> musicSource;
  engine::AudioClipPtr bgMusic;  // the menu music
  engine::AudioClipPtr buttonClick, backClick, swooshSound, achievement, achvmntUnlocked,
      levelComplete;
  engine::AudioClipPtr birdsSound;  // bird ambience, played as music
  engine::AudioClipPtr coinCollectSFX, coinPickSFX, carParked, typingSound;
  engine::AudioClipPtr gamePlayMusic;  // the driving music
  engine::AudioClipPtr winningBadge;
  // The group the vehicles' motor and tyre sounds play through; its mixer exposes "volume" (dB).
  std::shared_ptr<engine::AudioMixerGroup> vehicleAudioMixer;
  // Holds the group's mixer alive (a group refers to its mixer weakly).
  std::shared_ptr<engine::AudioMixer> vehicleMixer;

  // Effects 0 to 10 start once over whatever plays; the music selections and unknown values
  // play nothing.
  void PlayOneShot(AudioClips clip);
  // The menu music, from the start, looped, at full player volume.
  void PlayMusic();
  // The driving music for gamePlay, the bird ambience for birdsAmbience, else the current clip;
  // looped from the start at `volume`.
  void GamePlayMusic(AudioClips clip, float volume);
  void StopMusic();
  void SetMusicVolume(float Vol);
  void SetSFXVolume(float Vol);
  // Applies the stored "MusicVol" and "SfxVol".
  void SetVolumeValues();

  // The mixer value of an effect volume: 20 log10(volume) dB, and the mixer's silent floor
  // (-80 dB) for 0, so the parameter is never minus infinity.
  static float EffectVolumeToDecibels(float volume);

 protected:
  void OnCreate() override;

 private:
  engine::AudioClipPtr EffectClip(AudioClips clip) const;
  void ApplyMusicVolume(float volume);
  void ApplyEffectVolume(float volume);
};
