#pragma once
// The camera-view button: cycles the view between the follow camera behind the vehicle, a high
// view looking down on it (for parking) and a free look from above its roof (turned with the
// right mouse button, LookCamera). Key C does the same. The other views go with whatever the
// follow camera follows.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace engine {
class Text;
}
namespace vehicle {
class FollowCamera;
}

class CameraViewSwitcher : public engine::Component {
 public:
  enum class View { Follow, High, FreeLook, Count };

  // Set in the scene; the follow camera is the level director's when left unset.
  engine::Ref<vehicle::FollowCamera> followCamera;
  engine::Ref<engine::SceneObject> highView;  // carries a camera
  engine::Ref<engine::SceneObject> freeLook;  // a rig whose child camera has a LookCamera
  engine::Ref<engine::Text> label;            // shows the view's name

  // Bound to the camera-view button.
  void NextView();
  View view() const { return view_; }
  static std::string_view NameOf(View view);

  static constexpr float kHighAbove = 24, kHighBehind = 9;
  static constexpr float kFreeLookAbove = 3.5f;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnLateStep() override;

 private:
  void Apply();
  engine::SceneObject* Subject() const;

  View view_ = View::Follow;
};
