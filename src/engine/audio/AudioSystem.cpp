/*
 * Moves the registered players on at frame start and gathers their voices for the device at frame
 * end. Both passes walk LivePlayers, which resolves the handles again only when the world's
 * hierarchy version has moved. One frame buffer is reused: AddVoice writes over its old entries,
 * and Hand may leave an earlier frame of the device in it, so its contents mean nothing until they
 * are written again.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"
#include "platform/engine/Audio.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// The other constructor runs first with the plain pointer, and ownership is taken after it. For a
// null device that constructor has already put a NullAudioDevice in owned_, which the check keeps
// from being overwritten.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : AudioSystem(device ? device.get() : nullptr) {
  if (device) owned_ = std::move(device);
}

AudioSystem::AudioSystem(AudioDevice* device) : device_(device) {
  if (!device_) {
    owned_ = std::make_unique<NullAudioDevice>();
    device_ = owned_.get();
  }
  Audio::SetPaused(false);
  if (World::Current())  // players enabled before the system was added
    for (AudioSource* source : FindObjectsOfType<AudioSource>())
      if (source->isActiveAndEnabled()) Register(*source);
}

AudioSystem* AudioSystem::Current() {
  World* world = World::Current();
  return world ? world->GetSystem<AudioSystem>() : nullptr;
}

// A second call for the same player changes nothing; a double entry would advance its sounds twice
// a frame and send each voice twice.
void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), Ref<AudioSource>(&source)) != sources_.end())
    return;
  sources_.emplace_back(&source);
  live_.push_back(&source);
}

// Handles that no longer resolve are dropped along the way.
void AudioSystem::Unregister(const AudioSource& source) {
  std::erase_if(sources_,
                [&](const Ref<AudioSource>& ref) { return !ref || ref.get() == &source; });
  std::erase(live_, &source);
}

const std::vector<AudioSource*>& AudioSystem::LivePlayers() {
  const std::uint64_t version = World::Current()->hierarchyVersion();
  if (version == liveVersion_) return live_;
  // Something was destroyed, attached or moved: the handles are resolved again and the players
  // that are gone leave the list.
  live_.clear();
  std::erase_if(sources_, [&](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.get();
    if (source) live_.push_back(source);
    return !source;
  });
  liveVersion_ = version;
  return live_;
}

void AudioSystem::OnFrameStart() {
  const double seconds = World::Current()->unscaledDeltaTime();
  const bool paused = Audio::IsPaused();
  for (AudioSource* source : LivePlayers()) source->Advance(seconds, paused);
}

void AudioSystem::OnFrameEnd() {
  World& world = *World::Current();
  // The voices are written over those of an earlier frame (their names keep their storage).
  voiceCount_ = 0;
  frame_.globallyPaused = Audio::IsPaused();
  frame_.frame = world.frameCount();
  frame_.time = world.realTime();
  for (AudioSource* source : LivePlayers()) {
    // Silent players first out: most are, and that test is the cheap one.
    if (!source->playing_ && source->oneShots_.empty()) continue;
    if (!source->isActiveAndEnabled()) continue;
    if (source->playing_) AddVoice(*source, false, 0);
    for (std::size_t i = 0; i < source->oneShots_.size(); ++i) AddVoice(*source, true, i);
  }
  // Cuts off entries left from a fuller frame: with 5 voices in the buffer and 3 written now, the
  // last 2 go.
  frame_.voices.resize(voiceCount_);
  // From here on frame_ may hold other contents, so the frame just sent is reached through
  // lastFrame_.
  lastFrame_ = &device_->Hand(frame_);
}

void AudioSystem::AddVoice(AudioSource& source, bool oneShot, std::size_t index) {
  AudioSource::Playback& playback = oneShot ? source.oneShots_[index] : source.main_;
  // The id is given at the first hand-over and kept after it, which also lets Advance start moving
  // the sound. Counting starts at 1, so 0 stays free to mean no voice yet.
  if (playback.voiceId == 0) playback.voiceId = nextVoiceId_++;
  if (voiceCount_ == frame_.voices.size()) frame_.voices.emplace_back();
  Voice& voice = frame_.voices[voiceCount_++];  // every field is written below
  voice.id = playback.voiceId;
  voice.clip = playback.clip;
  voice.position = playback.position;
  voice.volume = source.volume_ * playback.volumeScale;
  const float groupGain = source.output_ ? source.output_->gain() : 1.0f;
  // A muted voice is still sent, with gain 0, so it keeps its id and its place in the sound. With
  // player volume 0.5, scale 0.8 and group gain 0.5, volume is 0.4 and gain 0.2.
  voice.gain = source.mute_ ? 0.0f : voice.volume * groupGain;
  voice.pitch = source.pitch_;
  voice.loop = !oneShot && source.loop_;
  voice.oneShot = oneShot;
  voice.paused = source.paused_ || (frame_.globallyPaused && !source.ignoreGlobalPause_);
  voice.sourceName = source.gameObject()->name();
}

}  // namespace engine
