/*
 * Plays one clip at a time on the owning object: Play picks a clip by name, OnUpdate advances the
 * clock and has the clip write its pose. Clip names stay unique, because adding a clip under a
 * used name replaces the old one.
 */
#include "platform/engine/Animation.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine {

void Animation::AddClip(AnimationClipPtr clip) {
  if (!clip) {
    Log::Error("Animation on \"" + gameObject()->name() + "\": a clip must not be empty");
    return;
  }
  for (auto& existing : clips_) {
    if (existing->name() == clip->name()) {
      // A replaced clip that is playing carries on from the same time_ with the new keys.
      if (playing_ == existing) playing_ = clip;
      existing = std::move(clip);
      return;
    }
  }
  clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (auto& clip : clips_)
    if (clip->name() == name) return clip.get();
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  for (auto& clip : clips_) {
    if (clip->name() != name) continue;
    playing_ = clip;
    current_ = clip->name();
    time_ = 0;
    // Applies the first pose at once instead of waiting for the next OnUpdate.
    clip->Sample(*gameObject(), 0);
    return true;
  }
  Log::Error("Animation on \"" + gameObject()->name() + "\" has no clip \"" + std::string(name) +
             "\"");
  return false;
}

void Animation::Stop() {
  playing_.reset();
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ && playing_->name() == name;
}

void Animation::OnUpdate() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  if (time_ >= playing_->length()) {
    // Clamping makes the final pose exact: at length 1.0, a step from 0.98 to 1.03 samples 1.0.
    time_ = playing_->length();
    playing_->Sample(*gameObject(), time_);
    playing_.reset();  // the last frame holds
    return;
  }
  playing_->Sample(*gameObject(), time_);
}

}  // namespace engine
