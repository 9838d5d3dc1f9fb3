#pragma once
// Placement of a scene object relative to its parent, and the world placement derived from it.
#include "platform/engine/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) { localPosition_ = p; }
  void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
  void setLocalScale(const Vec3& s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void setLocalEulerAngles(const Vec3& e) { localRotation_ = EulerDegrees(e); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  void SetPositionAndRotation(const Vec3& world, const Quat& rotation);
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(EulerDegrees(e)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
  }
  void Translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
  void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);

  SceneObject& gameObject() const { return owner_; }

 private:
  SceneObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
};

}  // namespace engine
