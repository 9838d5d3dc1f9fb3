// Bodies are looked at only when a reported move reaches them. Each case runs one scene twice:
// once as it is, and once with the physics checking every body and every carried collider at
// every step. The two runs must give the same numbers at every step, to the bit; a move that a
// step missed shows up as a difference.
#include <cstring>
#include <functional>
#include <memory>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

// Puts an object at a place once something reads its pose.
class PlaceWhenRead final : public DeferredPose {
 public:
  PlaceWhenRead(SceneObject& object, Vec3 place) : object_(object), place_(place) {
    // The transform is handed a bare pointer to this placer, so the placer has to stay alive until
    // the pose is read. Scene::placers holds it for the rest of the run.
    object_.transform().DeferPose(this);
  }
  // The place is local to the parent: a world position for the holder and the frame, which have no
  // parent, but an offset from the lift for the fork.
  void PlaceDeferredPose() override { object_.transform().setLocalPosition(place_); }

 private:
  SceneObject& object_;
  Vec3 place_;
};

// The carrier drives along x and carries a kinematic ramp on a deck, a dynamic passenger, a
// collider on a mount and a trigger volume. The tug is a dynamic body whose dynamic trailer
// joined before it (so it is written back first, and then carried). A lift is a kinematic body
// under a plain holder, with a fork collider; a pod is a dynamic body under a plain frame. A
// crate slides along, carrying nothing but a kinematic lid.
struct Scene {
  SceneObject* ground = nullptr;
  SceneObject *carrier = nullptr, *mount = nullptr, *cab = nullptr, *deck = nullptr;
  SceneObject *ramp = nullptr, *passenger = nullptr, *rider = nullptr;
  SceneObject *tug = nullptr, *trailer = nullptr;
  SceneObject *holder = nullptr, *lift = nullptr, *fork = nullptr;
  SceneObject *frame = nullptr, *pod = nullptr, *crate = nullptr, *lid = nullptr;
  // In the order of the AddBody calls. Record walks this list, so both runs must fill it in the
  // same order for their traces to line up. A body that a move adds directly is not in it.
  std::vector<Rigidbody*> bodies;
  // EnterLog components are given this very vector, so a Scene has to stay where it was built
  // while its world runs.
  std::vector<std::string> log;
  std::vector<std::unique_ptr<PlaceWhenRead>> placers;
};

// A zero box, the default, means no collider: the object is then only a link in the hierarchy,
// like the mount, the deck, the holder and the frame.
SceneObject* Make(const std::string& name, Vec3 local, SceneObject* parent, Vec3 box = Vec3(0)) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().setLocalPosition(local);
  if (box != Vec3(0)) o->AddComponent<BoxCollider>()->setSize(box);
  return o;
}

Rigidbody* AddBody(Scene& s, SceneObject* o, bool kinematic) {
  auto* body = o->AddComponent<Rigidbody>();
  body->setIsKinematic(kinematic);
  s.bodies.push_back(body);
  return body;
}

// Both runs call this with an empty Scene. The order of the AddBody calls is part of the setup:
// the trailer's body is added before the tug's although the trailer is the tug's child.
void Build(Scene& s) {
  s.ground = CreateObject("Ground");
  s.ground->AddComponent<MeshCollider>()->setMesh(GridMesh(20, 100));

  s.carrier = Make("Carrier", {0, 1, 0}, nullptr, {2, 1, 4});
  AddBody(s, s.carrier, false)->setVelocity({3, 0, 0});
  // The mount has neither collider nor body, so the cab's place in the carrier adds up over two
  // transforms: (0, 0.5, 1) + (0, 0.5, 0.5) = (0, 1, 1.5). Moving the mount shifts the cab without
  // touching the cab's own transform.
  s.mount = Make("Mount", {0, 0.5f, 1}, s.carrier);
  s.cab = Make("Cab", {0, 0.5f, 0.5f}, s.mount, {1.5f, 1, 1});
  s.deck = Make("Deck", {0, 0.6f, -1}, s.carrier);
  s.ramp = Make("Ramp", {0, 0.2f, -1}, s.deck, {2, 0.2f, 1});
  AddBody(s, s.ramp, true);
  s.passenger = Make("Passenger", {0, 2, 0}, s.carrier, {0.5f, 0.5f, 0.5f});
  AddBody(s, s.passenger, false);
  s.rider = Make("Rider", {0, 1, 0}, s.carrier, {1, 1, 1});
  s.rider->GetComponent<BoxCollider>()->setIsTrigger(true);

  s.tug = Make("Tug", {-10, 1, 8}, nullptr, {2, 1, 2});
  s.trailer = Make("Trailer", {0, 0, -3}, s.tug, {2, 1, 2});
  AddBody(s, s.trailer, false);
  AddBody(s, s.tug, false)->setVelocity({0, 0, 2});

  // With no body of its own, the holder can move the lift only through the hierarchy. The lift
  // starts at (8, 2, -5) in the world and the fork at (8, 2, -4).
  s.holder = Make("Holder", {8, 2, -6}, nullptr);
  s.lift = Make("Lift", {0, 0, 1}, s.holder, {1, 0.2f, 1});
  AddBody(s, s.lift, true);
  s.fork = Make("Fork", {0, 0, 1}, s.lift, {0.2f, 0.2f, 1});

  s.frame = Make("Frame", {-6, 3, -6}, nullptr);
  s.pod = Make("Pod", {0, 0, 0}, s.frame, {1, 1, 1});
  AddBody(s, s.pod, false);
  s.crate = Make("Crate", {12, 0.5f, 10}, nullptr, {1, 1, 1});
  AddBody(s, s.crate, false)->setVelocity({1.5f, 0, 0});
  s.crate->AddComponent<EnterLog>(s.log);
  s.lid = Make("Lid", {0, 0.6f, 0}, s.crate, {0.8f, 0.2f, 0.8f});
  AddBody(s, s.lid, true);
}

// Every number of the bodies as Bullet has them, and where the scene has their objects.
void Record(const Scene& s, std::vector<uint32_t>& out) {
  // Bits are stored rather than floats so that equality is exact: 0 and -0 count as different, and
  // a NaN equals itself when its bits match.
  auto put = [&](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    out.push_back(bits);
  };
  auto putBt = [&](const btVector3& v) {
    // A btVector3 stores four floats, but the fourth is not part of the vector, so it stays out of
    // the trace.
    for (int i = 0; i < 3; ++i) put(v[i]);
  };
  auto putFrame = [&](const btTransform& t) {
    for (int r = 0; r < 3; ++r) putBt(t.getBasis()[r]);
    putBt(t.getOrigin());
  };
  // Searching the world instead of the Scene also takes in colliders added by a move, such as the
  // hatch and the zone. Those without a Bullet object to themselves are passed over here.
  for (Collider* collider : FindObjectsOfType<Collider>())
    if (const btCollisionObject* object = detail::BulletObject(*collider))
      putFrame(object->getWorldTransform());
  for (Rigidbody* rigidbody : s.bodies) {
    const btRigidBody* body = detail::BulletBody(*rigidbody);
    putFrame(body->getWorldTransform());
    putFrame(body->getInterpolationWorldTransform());
    putBt(body->getLinearVelocity());
    putBt(body->getAngularVelocity());
    btVector3 low, high;
    body->getAabb(low, high);
    putBt(low);
    putBt(high);
    // The cast gives null for a body with a single plain shape. For a compound, the child
    // transforms show a collider that moved within its body even when the body itself stayed put.
    if (const auto* compound = dynamic_cast<const btCompoundShape*>(body->getCollisionShape()))
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        putFrame(compound->getChildTransform(i));
    // Play records after the frame, so this read cannot place a deferred pose before the step has
    // had its chance to.
    Vec3 p = rigidbody->gameObject()->transform().position();
    put(p.x);
    put(p.y);
    put(p.z);
  }
}

// The results of one run, held as copies because Play's world and scene are gone by the time two
// runs are compared.
struct Outcome {
  std::vector<uint32_t> trace;
  PhysicsWorld::Counters counters;
  std::vector<std::string> log;
};

using Move = std::function<void(Scene&, int step)>;

// Steps the scene with `move` run before every step; with everyBody the physics checks
// everything at every step (see PhysicsWorld::setCheckEverything).
Outcome Play(const Move& move, bool everyBody) {
  Log::SetConsoleEnabled(false);
  ManualClock clock;
  World world(clock);
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  // The one difference between the two runs of a case. It is set before Build so that it holds
  // from the first step.
  physics.setCheckEverything(everyBody);
  // Declared after the world, so the scene's placers and lists are destroyed before the world is.
  Scene s;
  Build(s);
  Outcome run;
  for (int step = 0; step < 60; ++step) {
    // An empty function means that the game moves nothing; calling it would throw.
    if (move) move(s, step);
    clock.Advance(0.02);
    world.Frame();
    Record(s, run.trace);
  }
  run.counters = physics.counters();
  run.log = s.log;
  return run;
}

TEST(BodyMoves, EveryKindOfMoveReachesTheStepAsIfEverythingWereCheckedAtEveryStep) {
  struct Case {
    const char* name;
    Move move;
  };
  // Makes a move that acts at one step only. With 10, steps 0 to 9 run undisturbed and steps 10 to
  // 59 show the effect. Both arguments are captured by value because the returned function
  // outlives them.
  auto at = [](int when, std::function<void(Scene&)> what) {
    return [when, what](Scene& s, int step) {
      if (step == when) what(s);
    };
  };
  const Case cases[] = {
      {"a dynamic body's object moved by the game",
       at(10,
          [](Scene& s) {
            s.crate->transform().setPosition({12, 2, 14});
          })},
      {"a dynamic body's object turned by the game",
       at(10, [](Scene& s) { s.crate->transform().setRotation(EulerDegrees(0, 40, 0)); })},
      {"a kinematic body's object moved by the game",
       at(10,
          [](Scene& s) {
            s.lift->transform().setLocalPosition({0, 1, 1});
          })},
      {"the parent of a kinematic body moved", at(10,
                                                  [](Scene& s) {
                                                    // Nothing is written to the lift itself, so the step
                                                    // has to learn of this move through the parent.
                                                    s.holder->transform().Translate({1, 0, 0});
                                                  })},
      {"the parent of a dynamic body moved", at(10,
                                                [](Scene& s) {
                                                  s.frame->transform().setPosition({-6, 5, -2});
                                                })},
      {"the parent of a dynamic body re-parented",
       at(10, [](Scene& s) { s.frame->SetParent(s.holder, false); })},
      {"a body re-parented under a moving body",
       at(10, [](Scene& s) { s.crate->SetParent(s.carrier, false); })},
      {"a dynamic body re-parented under a moving body",
       at(10, [](Scene& s) { s.pod->SetParent(s.crate, true); })},
      {"a trigger volume added under a moving body", at(10,
                                                        [](Scene& s) {
                                                          Make("Hatch", {0, 1, 0}, s.crate,
                                                               {1, 1, 1})
                                                              ->GetComponent<BoxCollider>()
                                                              ->setIsTrigger(true);
                                                        })},
      {"a kinematic part of a moving body made dynamic",
       at(10, [](Scene& s) { s.lid->GetComponent<Rigidbody>()->setIsKinematic(false); })},
      {"a kinematic part made dynamic, then its carrier joined again after it",
       [](Scene& s, int step) {
         // Two frames, steps 10 and 11, run with the lid already dynamic before the crate's centre
         // of mass changes.
         if (step == 10) s.lid->GetComponent<Rigidbody>()->setIsKinematic(false);
         if (step == 12) s.crate->GetComponent<Rigidbody>()->setCenterOfMass({0, -0.1f, 0});
       }},
      {"the parent of a kinematic body left to be placed when read",
       at(10,
          [](Scene& s) {
            s.placers.push_back(std::make_unique<PlaceWhenRead>(*s.holder, Vec3(9, 2, -6)));
          })},
      {"the parent of a dynamic body left to be placed when read",
       at(10,
          [](Scene& s) {
            s.placers.push_back(std::make_unique<PlaceWhenRead>(*s.frame, Vec3(-6, 5, -6)));
          })},
      {"a body collider left to be placed when read",
       at(10,
          [](Scene& s) {
            s.placers.push_back(std::make_unique<PlaceWhenRead>(*s.fork, Vec3(0, 0.5f, 1)));
          })},
      {"a second body on a moving body's object (both write it back)",
       at(5, [](Scene& s) { s.crate->AddComponent<Rigidbody>(); })},
      {"a body collider moved within its body",
       at(10,
          [](Scene& s) {
            s.cab->transform().setLocalPosition({0.5f, 0.5f, 0});
          })},
      {"a body collider turned within its body",
       at(10,
          [](Scene& s) {
            s.fork->transform().setLocalEulerAngles({0, 30, 0});
          })},
      {"the object between a body collider and its body moved",
       at(10,
          [](Scene& s) {
            s.mount->transform().setLocalPosition({0, 0.5f, -1});
          })},
      {"a body collider re-parented within its body",
       at(10, [](Scene& s) { s.cab->SetParent(s.carrier, false); })},
      {"a body collider re-parented under another, moving body (it stays in its own)",
       at(10, [](Scene& s) { s.fork->SetParent(s.deck, false); })},
      {"the world scale of a body changed", at(10,
                                               [](Scene& s) {
                                                 // The scale stretches the lift's offset as well as
                                                 // its box: the box grows from 0.2 to 0.4 high, and
                                                 // the lift goes from z -5 to -6 + 1.5 = -4.5.
                                                 s.holder->transform().setLocalScale({1, 2, 1.5f});
                                               })},
      {"a body's own scale changed", at(10,
                                        [](Scene& s) {
                                          s.crate->transform().setLocalScale({2, 1, 1});
                                        })},
      {"a kinematic body carried by a dynamic one is moved on it",
       at(10,
          [](Scene& s) {
            s.deck->transform().setLocalPosition({0.5f, 0.6f, -1});
          })},
      {"moves at every step",
       [](Scene& s, int step) {
         // Step 0 writes the values already there; by step 59 the holder is at y 4.95 and the fork
         // at z 1.59. Parent and child move before the same step, so one step has to take in both.
         s.holder->transform().setPosition({8, 2 + 0.05f * step, -6});
         s.fork->transform().setLocalPosition({0, 0, 1 + 0.01f * step});
       }},
      {"a move from a trigger handler",
       [](Scene& s, int step) {
         if (step != 0) return;
         // The zone is centred on the crate's starting place, so the two overlap from the start.
         SceneObject* zone = Make("Zone", {12, 0.5f, 10}, nullptr, {3, 3, 3});
         zone->GetComponent<BoxCollider>()->setIsTrigger(true);
         auto* handler = zone->AddComponent<EnterLog>(s.log);
         // This move comes from inside a physics callback, not between frames. Translate is
         // relative, so each entry lifts the pod another 2 m and one entry more or less would
         // change the trace.
         handler->onEnter = [&s](Collider&) { s.pod->transform().Translate({0, 2, 0}); };
       }},
  };
  // The shared baseline: checked against a run that checks everything, then used to show that each
  // case's move changes the numbers.
  const Outcome still = Play(nullptr, false);
  {
    SCOPED_TRACE("nothing moved by the game");
    const Outcome everyStep = Play(nullptr, true);
    EXPECT_TRUE(still.trace == everyStep.trace);
    // Equal traces are not enough: a body must not be teleported more or less often just because
    // it was checked more often.
    EXPECT_EQ(still.counters.teleports, everyStep.counters.teleports);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Play(c.move, false);
    const Outcome everyStep = Play(c.move, true);
    EXPECT_FALSE(run.trace == still.trace);  // the move matters
    EXPECT_TRUE(run.trace == everyStep.trace);
    EXPECT_EQ(run.counters.teleports, everyStep.counters.teleports);
    // Trigger entries have to match in order too, as the crate and the zone write to the same log.
    EXPECT_EQ(run.log, everyStep.log);
  }
}

class BodyMoveTest : public PhysicsFixture {};

// Steps read again only the bodies that a reported move reached: a body's own write-back and
// the moves that a kinematic body has just followed do not count.
TEST_F(BodyMoveTest, OnlyBodiesThatSomethingMovedAreReadAgain) {
  Ground();
  SceneObject* crate = Body("Crate", {5, 0.5f, 5}, {1, 1, 1});
  Body("Other", {-5, 3, 5}, {1, 1, 1});  // falls
  SceneObject* carrier = Body("Carrier", {0, 1, 0}, {2, 1, 4});
  carrier->GetComponent<Rigidbody>()->setVelocity({3, 0, 0});
  Box("Cab", {0, 2, 1}, {1, 1, 1}, carrier);
  SceneObject* deck = CreateObject("Deck", carrier);
  SceneObject* ramp = Box("Ramp", {0, 1.6f, -1}, {2, 0.2f, 1}, deck);
  ramp->AddComponent<Rigidbody>()->setIsKinematic(true);
  Box("Rider", {0, 2, 0}, {1, 1, 1}, carrier)->GetComponent<BoxCollider>()->setIsTrigger(true);
  SceneObject* holder = CreateObject("Holder");
  SceneObject* lift = Body("Lift", {8, 2, -6}, {1, 0.2f, 1}, /*kinematic=*/true);
  lift->SetParent(holder);
  SceneObject* fork = Box("Fork", {8, 2, -5}, {0.2f, 0.2f, 1}, lift);

  auto checks = [&](int n) {
    // The counter is a running total, so only the difference belongs to these steps.
    uint64_t before = physics.counters().bodyChecks;
    Steps(n);
    return physics.counters().bodyChecks - before;
  };
  // The result is dropped: this step takes in the newly made bodies, whose checks would spoil the
  // zero expected next.
  checks(1);                  // the joins
  EXPECT_EQ(checks(20), 0u);  // driving, falling and carrying: nothing but their own moves
  crate->transform().Translate({0, 0.5f, 0});
  EXPECT_EQ(checks(1), 1u);
  holder->transform().Translate({0, 0.5f, 0});
  // Exactly one, although the fork moved along with the lift: the fork has no body, and the
  // holder's move reaches the lift once.
  EXPECT_EQ(checks(1), 1u);  // the lift
  fork->transform().Translate({0, 0.1f, 0});
  EXPECT_EQ(checks(1), 1u);  // the lift, for its fork
  // A move is used up by the step that reads it; none of the three above may cause checks later.
  EXPECT_EQ(checks(5), 0u);
  // Shows that the carrier really drove through the 29 steps, so the zero counts do not come from
  // a scene at rest.
  EXPECT_GT(carrier->transform().position().x, 1.0f);
}

}  // namespace
}  // namespace engine::testing
