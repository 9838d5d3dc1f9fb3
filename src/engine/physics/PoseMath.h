#pragma once
// Poses of scene objects computed in one walk over their parents, and conversions between
// the engine's vector types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>

#include "platform/engine/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::detail {

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  bool operator==(const Pose& other) const {
    return position == other.position && rotation == other.rotation && scale == other.scale;
  }
};

// Whether every number of the pose is finite. Only such a pose is sure to compare equal to the
// same pose read again (a NaN never does), so only such a pose may be left unread.
inline bool Finite(const Pose& p) {
  static_assert(sizeof(Pose) == 10 * sizeof(float));
  uint32_t bits[10];
  std::memcpy(bits, &p, sizeof bits);
  uint32_t notFinite = 0;
  for (uint32_t b : bits) notFinite |= (b & 0x7f800000u) == 0x7f800000u;  // infinity or NaN
  return notFinite == 0;
}

// Pose of `object` in the frame of its ancestor `frame` (whose own scale applies), or its world
// pose when `frame` is null. The same arithmetic as Transform, so an unchanged hierarchy gives
// a bitwise equal result.
Pose PoseOf(const SceneObject& object, const SceneObject* frame = nullptr);
// The same, with the frame's world scale already known (the scale of its PoseOf).
Pose PoseIn(const SceneObject& object, const SceneObject* frame, const Vec3& frameScale);

inline btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 ToVec3(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// Frame of a collider's volume: its object's pose moved by the (scaled) centre offset.
inline btTransform VolumeFrame(const Pose& object, const Vec3& center) {
  return ToBt(object.position + object.rotation * (object.scale * center), object.rotation);
}

}  // namespace engine::detail
