#pragma once
// Keyframed animation of local transforms. A clip holds, per object path below the animated
// object (empty = the object itself), position keys and rotation keys; between keys values are
// interpolated linearly (rotations along the shortest arc), before the first key the first
// value holds and after the last key the last value holds. An Animation component plays one of
// its clips by name in game time, so a paused game freezes it; once the clip has run its
// length the last frame stays in place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class SceneObject;

struct PositionKey {
  float time = 0;
  Vec3 value{0};
};

struct RotationKey {
  float time = 0;
  Quat value{1, 0, 0, 0};
};

// The keys of one animated object. Keys are kept sorted by time.
struct AnimationTrack {
  std::string path;  // "a/b" below the animated object; empty for the object itself
  std::vector<PositionKey> positions;
  std::vector<RotationKey> rotations;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Time of the last key over all tracks; 0 for a clip without keys.
  float length() const { return length_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  // A key at a time already keyed replaces that key. Negative or non-finite times are
  // reported and ignored.
  AnimationClip& AddPositionKey(std::string_view path, float time, const Vec3& position);
  AnimationClip& AddRotationKey(std::string_view path, float time, const Quat& rotation);
  AnimationClip& AddKey(std::string_view path, float time, const Vec3& position,
                        const Quat& rotation) {
    return AddPositionKey(path, time, position).AddRotationKey(path, time, rotation);
  }

  // Gives the objects below `root` their local pose at `time`. Paths that name no object are
  // skipped; channels without keys leave that part of the pose alone.
  void Sample(SceneObject& root, float time) const;

 private:
  AnimationTrack& Track(std::string_view path);
  bool CheckTime(float time) const;

  std::string name_;
  std::vector<AnimationTrack> tracks_;
  float length_ = 0;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

class Animation final : public Component {
 public:
  // Adds a clip, replacing one of the same name.
  void AddClip(AnimationClipPtr clip);
  const AnimationClip* GetClip(std::string_view name) const;
  int clipCount() const { return static_cast<int>(clips_.size()); }

  // Starts the clip from its beginning (also when it is already playing) and shows its first
  // frame at once. An unknown name is reported and changes nothing.
  bool Play(std::string_view name);
  // Stops where it is; the pose stays.
  void Stop();

  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  // The clip played last (still playing or finished), or empty.
  const std::string& currentClip() const { return current_; }
  // Seconds into the current clip.
  float time() const { return time_; }

 protected:
  void OnUpdate() override;

 private:
  std::vector<AnimationClipPtr> clips_;
  AnimationClipPtr playing_;
  std::string current_;
  float time_ = 0;
};

}  // namespace engine
