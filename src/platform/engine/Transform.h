#pragma once
// Placement of a scene object relative to its parent, and the world placement derived from it.
// Every setter reports a move to the world while someone watches the pose of this object or of
// a descendant (the physics world watches its colliders and rigid bodies), so that unmoved
// objects cost their watchers nothing. A pose can be left for its owner to work out when it is
// first read (see DeferredPose); that too is reported while watched.
#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

class SceneObject;
class Transform;

// A pose worked out only when someone reads it (the follow camera while nothing draws): the
// first read or write of a transform that defers to a source asks the source to place it. A
// source waits on one transform at a time; whichever of the two goes first withdraws the wait.
class DeferredPose {
 public:
  virtual void PlaceDeferredPose() = 0;

 protected:
  DeferredPose() = default;
  DeferredPose(const DeferredPose&) = delete;
  DeferredPose& operator=(const DeferredPose&) = delete;
  // Call first thing in the destructor of a source that may still be waited on, so that
  // nothing reads the transform while half of the source is gone.
  void WithdrawDeferredPose();
  ~DeferredPose() { WithdrawDeferredPose(); }

 private:
  friend class Transform;
  Transform* deferredOn_ = nullptr;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform() { DeferPose(nullptr); }

  const Vec3& localPosition() const {
    Settle();
    return localPosition_;
  }
  const Quat& localRotation() const {
    Settle();
    return localRotation_;
  }
  const Vec3& localScale() const {
    Settle();
    return localScale_;
  }
  void setLocalPosition(const Vec3& p) {
    Settle();
    localPosition_ = p;
    Touched();
  }
  void setLocalRotation(const Quat& q) {
    Settle();
    localRotation_ = glm::normalize(q);
    Touched();
  }
  void setLocalScale(const Vec3& s) {
    Settle();
    localScale_ = s;
    Touched();
  }
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation()); }
  void setLocalEulerAngles(const Vec3& e) {
    Settle();
    localRotation_ = EulerDegrees(e);
    Touched();
  }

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
  // Pose watchers (engine side) of this object and its descendants, and of this object.
  uint32_t watchedBelow() const { return watchedBelow_; }
  uint32_t watchedHere() const { return watchedHere_; }

  // Until the next read or write, the pose is `source`'s to place; null places nothing.
  void DeferPose(DeferredPose* source);
  const DeferredPose* deferredPose() const { return deferred_; }

 private:
  friend class World;
  friend class SceneObject;
  void Touched() {
    if (watchedBelow_ != 0 && !moveReported_) ReportMove();
  }
  void ReportMove();
  void Settle() const {
    if (deferred_) [[unlikely]]
      PlaceDeferred();
  }
  void PlaceDeferred() const;

  SceneObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  uint32_t watchedBelow_ = 0;                 // pose watchers of this object and its descendants
  uint32_t watchedHere_ = 0;                  // pose watchers of this object
  bool moveReported_ = false;                 // in the world's list of moved objects
  bool deferReported_ = false;                // in the world's list of deferred poses
  mutable DeferredPose* deferred_ = nullptr;  // places the pose on the next read or write
};

}  // namespace engine
