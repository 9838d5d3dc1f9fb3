/*
 * Stores position and rotation keys per object path and turns a time into a pose. Adding a key
 * keeps its list sorted by time, which the binary searches in sampling depend on. Sampling finds
 * each track's object below the given root and blends the two keys around the time.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {

template <class Key, class V>
void Insert(std::vector<Key>& keys, float time, const V& value) {
  // Finds the first key not earlier than the time, so an equal time overwrites that key and times
  // stay unique within a list.
  auto at = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Key& k, float t) { return k.time < t; });
  if (at != keys.end() && at->time == time)
    at->value = value;
  else
    keys.insert(at, Key{time, value});
}

// The keys around `time` and the fraction between them; both the same at and beyond the ends.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, const Key*& a, const Key*& b, float& f) {
  // Finds the first key strictly later than the time. With keys at 1 and 3, time 1.5 gives those
  // two and a fraction of 0.25; time 3 gives the last key twice. The list must not be empty, which
  // Sample checks first.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
  if (next == keys.begin()) {
    a = b = &keys.front();
  } else if (next == keys.end()) {
    a = b = &keys.back();
  } else {
    a = &*(next - 1);
    b = &*next;
  }
  const float span = b->time - a->time;
  f = span > 0 ? (time - a->time) / span : 0;
}

}  // namespace

bool AnimationClip::CheckTime(float time) const {
  // A NaN would break the sorted order, since it compares false with everything.
  if (std::isfinite(time) && time >= 0) return true;
  Log::Error("Animation clip \"" + name_ + "\": a key needs a time of 0 or more");
  return false;
}

AnimationTrack& AnimationClip::Track(std::string_view path) {
  for (auto& track : tracks_)
    if (track.path == path) return track;
  tracks_.push_back(AnimationTrack{std::string(path), {}, {}});
  return tracks_.back();
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time,
                                             const Vec3& position) {
  if (!CheckTime(time)) return *this;
  Insert(Track(path).positions, time, position);
  length_ = std::max(length_, time);
  return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time,
                                             const Quat& rotation) {
  if (!CheckTime(time)) return *this;
  // Slerp expects unit quaternions, so they are normalized once here rather than at each sample.
  Insert(Track(path).rotations, time, glm::normalize(rotation));
  length_ = std::max(length_, time);
  return *this;
}

void AnimationClip::Sample(SceneObject& root, float time) const {
  for (const AnimationTrack& track : tracks_) {
    SceneObject* object = track.path.empty() ? &root : root.FindChild(track.path);
    // A path that matches no child is skipped, and the other tracks still apply.
    if (!object) continue;
    Transform& t = object->transform();
    if (!track.positions.empty()) {
      const PositionKey *a, *b;
      float f;
      Bracket(track.positions, time, a, b, f);
      t.setLocalPosition(glm::mix(a->value, b->value, f));
    }
    if (!track.rotations.empty()) {
      const RotationKey *a, *b;
      float f;
      Bracket(track.rotations, time, a, b, f);
      t.setLocalRotation(glm::slerp(a->value, b->value, f));
    }
  }
}

}  // namespace engine
