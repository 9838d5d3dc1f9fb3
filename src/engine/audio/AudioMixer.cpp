/*
 * Builds a tree of volume groups under one master and turns their decibel settings into linear
 * gains that multiply down the tree. A parameter name can be bound to a group, after which
 * SetFloat, GetFloat and ClearFloat reach that group's volume by string. Gains are worked out on
 * demand and cached in each group; SetFloat and ClearFloat both go through SetVolume, which drops
 * the caches.
 */
#include "platform/engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"

namespace engine {

// Recurses up to the group without a parent, filling the caches on the way: a group whose own gain
// is 0.5 under a parent at 0.5 returns 0.25.
float AudioMixerGroup::gain() const {
  if (!gainKnown_) {
    gain_ = Audio::DecibelsToGain(volumeDb_) * (parent_ ? parent_->gain() : 1.0f);
    gainKnown_ = true;
  }
  return gain_;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  std::shared_ptr<AudioMixer> mixer(new AudioMixer());
  mixer->name_ = std::move(name);
  auto master = std::make_shared<AudioMixerGroup>();
  master->name_ = "Master";
  master->mixer_ = mixer;
  mixer->groups_.push_back(std::move(master));
  return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::CreateGroup(std::string name,
                                                         const AudioMixerGroup* parent) {
  if (name.empty() || FindGroup(name)) {
    Log::Error("AudioMixer \"" + name_ + "\": group name \"" + name + "\" is empty or taken");
    return nullptr;
  }
  if (!parent) parent = master().get();
  if (!Owns(*parent)) {
    Log::Error("AudioMixer \"" + name_ + "\": parent of group \"" + name + "\" is not its own");
    return nullptr;
  }
  auto group = std::make_shared<AudioMixerGroup>();
  group->name_ = std::move(name);
  group->mixer_ = weak_from_this();
  // Looks the parent up again to get a shared handle from the plain pointer. The name is enough
  // because Owns has passed and names are unique within a mixer.
  group->parent_ = FindGroup(parent->name());
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->name() == name) return g;
  return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, const AudioMixerGroup& group) {
  if (parameter.empty() || parameters_.count(parameter) || !Owns(group)) {
    Log::Error("AudioMixer \"" + name_ + "\": cannot expose \"" + parameter + "\" for group \"" +
               group.name() + "\"");
    return false;
  }
  // This is the volume at the time of exposing, and the one ClearFloat goes back to.
  const float initial = group.volumeDb();
  parameters_[std::move(parameter)] = {FindGroup(group.name()), initial};
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  auto it = parameters_.find(parameter);
  // NaN is refused here because std::clamp would let it through.
  if (it == parameters_.end() || std::isnan(decibels)) return false;
  SetVolume(*it->second.group, std::clamp(decibels, kSilentDb, kMaxDb));
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  decibels = it->second.group->volumeDb_;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  SetVolume(*it->second.group, it->second.initialDb);
  return true;
}

void AudioMixer::SetVolume(AudioMixerGroup& group, float decibels) {
  group.volumeDb_ = decibels;
  // Groups below this one have its gain multiplied into their cached values, so clearing its own
  // flag alone would leave them stale.
  for (const auto& g : groups_) g->gainKnown_ = false;
}

// Compares addresses, so a group of another mixer with the same name does not pass.
bool AudioMixer::Owns(const AudioMixerGroup& group) const {
  return std::any_of(groups_.begin(), groups_.end(),
                     [&](const auto& g) { return g.get() == &group; });
}

}  // namespace engine
