// The showcase orbit and the free look as tables of one frame each, the input they read (mouse
// axes and each finger's movement this frame), and the free-look component on that input.
#include <gtest/gtest.h>

#include <vector>

#include "engine_core/WorldFixture.h"
#include "gameplay/CamRoate.h"
#include "gameplay/LookCamera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"

namespace {

using engine::Touch;
using engine::Vec2;
using engine::Vec3;
using Phase = engine::Touch::Phase;

// A single touch with just its phase and sideways movement set; the result is a list because Orbit
// takes the frame's whole list of fingers.
std::vector<Touch> Finger(Phase phase, float dx) {
  Touch t;
  t.phase = phase;
  t.deltaPosition = {dx, 0};
  return {t};
}

TEST(CamRoateTest, OneFrameOfTheOrbit) {
  struct Case {
    const char* what;
    float x, fov;
    std::vector<Touch> touches;
    float dt;
    float x1, fov1;
  };
  const std::vector<Touch> none;
  const std::vector<Touch> two = {Finger(Phase::Moved, 5)[0], Finger(Phase::Moved, 5)[0]};
  // The expected numbers fit two blends. x moves towards its target by 3 * dt of the gap, at most
  // the whole gap: 3 + (0.25 - 3) * 0.06 = 2.835 when idle. A drag's target is its movement, cut
  // to 2 pixels, times 5: 10 pixels give 2 * 5 * 0.06 = 0.6. The field of view moves towards 60 by
  // dt of the gap: 30 + 30 * 0.02 = 30.6, and 45 for the half-second frame.
  const Case cases[] = {
      {"idle from rest: towards 0.25 a frame", 0, 60, none, 0.02f, 0.015f, 60},
      {"idle relaxes the field of view", 3, 30, none, 0.02f, 2.835f, 30.6f},
      {"two fingers count as none", 3, 30, two, 0.02f, 2.835f, 30.6f},
      {"a drag is limited to 2 pixels a frame", 0, 60, Finger(Phase::Moved, 10), 0.02f, 0.6f, 60},
      {"a drag to the left", 0, 60, Finger(Phase::Moved, -1), 0.02f, -0.3f, 60},
      {"a drag brings a wide view into 20..60", 0, 75, Finger(Phase::Moved, 0), 0.02f, 0, 60},
      {"a drag lifts a narrow view to 20, then relaxes it", 0, 10, Finger(Phase::Moved, 0), 0.02f,
       0, 20.8f},
      {"a finger held still keeps everything", 3, 30, Finger(Phase::Stationary, 0), 0.02f, 3, 30},
      {"a long frame reaches the idle step at once", 3, 30, none, 0.5f, 0.25f, 45},
  };
  for (const Case& c : cases) {
    const CamRoate::Frame f = CamRoate::Orbit(c.x, c.fov, c.touches, c.dt, 5, 5);
    EXPECT_NEAR(f.x, c.x1, 1e-4f) << c.what;
    EXPECT_NEAR(f.fieldOfView, c.fov1, 1e-4f) << c.what;
  }
}

// Repeated frames must converge on the target without overshooting for good. At 0.02 s a frame
// 0.94 of the gap is left each time, so after 600 frames nothing measurable remains. The second
// loop starts from the idle speed and ends at -2 * 5 = -10, since the 40 pixels are cut to 2.
TEST(CamRoateTest, TheOrbitSettlesAtItsIdleAndDragSpeeds) {
  float x = 0;
  for (int i = 0; i < 600; ++i) x = CamRoate::Orbit(x, 60, {}, 0.02f, 5, 5).x;
  EXPECT_NEAR(x, 0.25f, 1e-3f);
  for (int i = 0; i < 600; ++i)
    x = CamRoate::Orbit(x, 60, Finger(Phase::Moved, -40), 0.02f, 5, 5).x;
  EXPECT_NEAR(x, -10, 1e-2f);
}

TEST(LookCameraTest, OneFrameOfLooking) {
  struct Case {
    const char* what;
    float rotY, yaw;
    Vec2 mouse;
    float rotY1;
    Vec3 euler;
  };
  // Both speeds are 5, so a mouse step of {1, 2} adds 5 to the yaw and 10 to rotY. The pitch angle
  // is rotY negated, which is why looking up gives a negative x. rotY is held within 89.5 either
  // way: 85 + 10 stops at 89.5. Yaw is left unwrapped, so 350 + 20 is expected as 370 and not as
  // 10.
  const Case cases[] = {
      {"up and to the right", 0, 10, {1, 2}, 10, {-10, 15, 0}},
      {"no movement", 20, 30, {0, 0}, 20, {-20, 30, 0}},
      {"pitch stops short of straight up", 85, 0, {0, 2}, 89.5f, {-89.5f, 0, 0}},
      {"pitch stops short of straight down", -85, 0, {0, -3}, -89.5f, {89.5f, 0, 0}},
      {"yaw is not limited", 0, 350, {4, 0}, 0, {0, 370, 0}},
  };
  for (const Case& c : cases) {
    const LookCamera::Look look = LookCamera::Turn(c.rotY, c.yaw, c.mouse, 5, 5);
    EXPECT_FLOAT_EQ(look.rotY, c.rotY1) << c.what;
    EXPECT_NEAR(glm::distance(look.localEulerAngles, c.euler), 0, 1e-4f) << c.what;
  }
}

class FreeLookTest : public engine::testing::WorldFixture {
 protected:
  // The input state is shared by the whole process, so it is cleared before and after each test; a
  // held button or key would otherwise leak into the next one.
  FreeLookTest() { input.Clear(); }
  ~FreeLookTest() override { input.Clear(); }
  // One frame in which the mouse moved by `pixels`.
  void MoveMouse(Vec2 pixels) {
    // The order matters: the new position is set first, the frame then runs and sees the movement,
    // and BeginFrame closes it so that the same movement is not read again. The position adds up
    // in `mouse`, so calls give relative steps.
    input.SetMouse(mouse += pixels);
    Frames(1);
    input.BeginFrame();
  }
  engine::InputState& input = engine::InputState::Current();
  Vec2 mouse{400, 300};
};

TEST_F(FreeLookTest, TurnsOnlyWhileTheRightButtonIsHeldAndUJumpsHigh) {
  engine::SceneObject* eye = engine::CreateObject("FreeLook");
  eye->AddComponent<LookCamera>();
  input.SetMouse(mouse);
  // Starting a new input frame here makes the first position the reference, so that it does not
  // itself count as a movement.
  input.BeginFrame();
  MoveMouse({20, 10});  // 2 and 1 on the mouse axes, button up
  EXPECT_NEAR(glm::distance(eye->transform().localEulerAngles(), Vec3(0)), 0, 1e-4f);

  input.SetMouseButton(LookCamera::kLookButton, true);
  MoveMouse({20, 10});
  // Axis values 1 and 2 times a speed of 5 give a pitch of 5 and a yaw of 10. Had the earlier
  // movement with the button up been stored, these would be 10 and 20.
  EXPECT_FLOAT_EQ(eye->GetComponent<LookCamera>()->pitch(), 5);
  EXPECT_NEAR(eye->transform().localEulerAngles().y, 10, 1e-3f);
  MoveMouse({0, 0});  // held still: stays where it looks
  EXPECT_NEAR(eye->transform().localEulerAngles().y, 10, 1e-3f);

  input.SetKey(engine::Key::U, true);
  Frames(1);
  EXPECT_EQ(eye->transform().localPosition(), LookCamera::kOverview);
}

TEST_F(FreeLookTest, EachFingerMovesFromWhereItWasLastFrame) {
  auto touch = [](int id, Vec2 at, Phase phase) {
    Touch t;
    t.id = id;
    t.position = at;
    t.phase = phase;
    return t;
  };
  input.SetTouches({touch(1, {100, 100}, Phase::Began)});
  EXPECT_EQ(engine::Input::touches()[0].deltaPosition, Vec2(0)) << "a new finger has not moved";
  input.BeginFrame();
  // The touches are handed in without a deltaPosition; the input state works it out per id from
  // the previous frame. Finger 1 went from {100, 100} to {103, 98}, hence {3, -2}, while finger 2
  // has no earlier position and reads zero.
  input.SetTouches({touch(1, {103, 98}, Phase::Moved), touch(2, {500, 500}, Phase::Began)});
  EXPECT_EQ(engine::Input::touches()[0].deltaPosition, Vec2(3, -2));
  EXPECT_EQ(engine::Input::touches()[1].deltaPosition, Vec2(0));
  input.BeginFrame();  // nothing reported this frame: the fingers stand still
  // The finger is still listed after a frame without a report; just its movement has gone back to
  // zero.
  EXPECT_EQ(engine::Input::touches()[0].deltaPosition, Vec2(0));
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Z"), 0) << "an unknown axis reads 0";
}

}  // namespace
