#pragma once
// A bus of a mixer: the players routed to it are scaled by its volume and its parents'.
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  // The mixer that owns the group (null once the mixer is gone).
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
  AudioMixerGroup* parent() const { return parent_.get(); }

  // The group's own volume in decibels, within [kSilentDb, kMaxDb].
  float volumeDb() const { return volumeDb_; }
  // Linear gain of this group and its parents.
  float gain() const;

 private:
  friend class AudioMixer;
  std::string name_;
  std::weak_ptr<AudioMixer> mixer_;
  std::shared_ptr<AudioMixerGroup> parent_;
  float volumeDb_ = 0;
  // gain() as last worked out; the mixer forgets it whenever one of its volumes changes.
  mutable float gain_ = 1;
  mutable bool gainKnown_ = false;
};

}  // namespace engine
