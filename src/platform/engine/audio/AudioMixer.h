#pragma once
// A mixer: a tree of groups under "Master" and named parameters in decibels exposed for code
// (the sound settings set the vehicle group's "volume"). Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // Volumes are kept in [kSilentDb, kMaxDb]; kSilentDb and below is silence (gain 0).
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
  // A new group under parent (the master when null). Null (error logged) for an empty or
  // taken name, or a parent of another mixer.
  std::shared_ptr<AudioMixerGroup> CreateGroup(std::string name,
                                               const AudioMixerGroup* parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

  // Exposes the group's volume under a parameter name; false (error logged) when the name is
  // taken or the group is not this mixer's.
  bool ExposeVolume(std::string parameter, const AudioMixerGroup& group);
  // Sets an exposed parameter, in decibels; -infinity (20 log10 0) and anything below kSilentDb
  // means silence, above kMaxDb is held at kMaxDb. False (nothing changed) for an unknown name
  // or a value that is not a number.
  bool SetFloat(std::string_view parameter, float decibels);
  // False (out unchanged) for an unknown name.
  bool GetFloat(std::string_view parameter, float& decibels) const;
  // Back to the value the parameter had when exposed.
  bool ClearFloat(std::string_view parameter);

 private:
  AudioMixer() = default;
  struct Parameter {
    std::shared_ptr<AudioMixerGroup> group;
    float initialDb = 0;
  };
  bool Owns(const AudioMixerGroup& group) const;
  // Sets a group's volume; every group forgets its gain (its own or a parent's changed).
  void SetVolume(AudioMixerGroup& group, float decibels);

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace engine
