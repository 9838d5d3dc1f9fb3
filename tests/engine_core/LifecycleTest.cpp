/*
 * Checks when the engine calls a component's callbacks, from creation to destruction, and what
 * becomes of objects, handles, scenes and transforms around those moments. Recording components
 * append labelled entries to a list, and comparing the whole list proves both the order of the
 * calls and the absence of others. Scenes are registered by name as build functions, then loaded
 * at once through the world or queued as requests that take effect while frames run. Most checks
 * therefore depend on whether a frame has passed between an action and the look at its result.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "platform/engine/SceneObject.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// Records every moment the engine calls, tagged with the component's label.
class Recorder : public Component {
 public:
  Recorder(Events& events, std::string label) : events_(events), label_(std::move(label)) {}
  int value = 0;  // a scene-set value

 protected:
  // The value goes into the entry as it stands at this moment, so "a:create7" proves that the
  // field was set before the callback ran.
  void OnCreate() override { events_.push_back(label_ + ":create" + std::to_string(value)); }
  void OnEnable() override { events_.push_back(label_ + ":enable"); }
  void OnDisable() override { events_.push_back(label_ + ":disable"); }
  void OnStart() override { events_.push_back(label_ + ":start"); }
  void OnUpdate() override { events_.push_back(label_ + ":update"); }
  void OnDestroy() override { events_.push_back(label_ + ":destroy"); }

 private:
  Events& events_;
  std::string label_;
};

class LifecycleTest : public WorldFixture {
 protected:
  Events events;
};

TEST_F(LifecycleTest, SceneObjectsAreCreatedAfterTheBuildWithTheirValuesInPlace) {
  world.RegisterScene("Level", [&](Scene&) {
    auto* a = CreateObject("A")->AddComponent<Recorder>(events, "a");
    // Set after AddComponent has returned. If the callback ran inside AddComponent during a scene
    // build, the entry would read "a:create0".
    a->value = 7;
    auto* hidden = CreateObject("Hidden");
    hidden->AddComponent<Recorder>(events, "h");
    // The component was added while its object was still active, yet it gets no callback at the
    // end of the build: creation waits for the first activation.
    hidden->SetActive(false);
  });
  ASSERT_TRUE(world.LoadNow("Level", LoadMode::Single));
  EXPECT_EQ(events, (Events{"a:create7", "a:enable"}));
  events.clear();
  Frames(2);
  EXPECT_EQ(events, (Events{"a:start", "a:update", "a:update"}));
  events.clear();
  FindObject("Hidden", true)->SetActive(true);
  // Activation delivers both callbacks inside SetActive, without a frame. The start is still owed
  // and would come with the next one.
  EXPECT_EQ(events, (Events{"h:create0", "h:enable"}));
}

TEST_F(LifecycleTest, RuntimeComponentIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  auto* o = CreateObject("Runtime");
  o->AddComponent<Recorder>(events, "r");
  // Outside a scene build AddComponent calls both at once, so a value set on the returned pointer
  // comes too late for OnCreate.
  EXPECT_EQ(events, (Events{"r:create0", "r:enable"}));
  Frames(1);
  EXPECT_EQ(events, (Events{"r:create0", "r:enable", "r:start", "r:update"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndDestroyCallsDisableThenDestroy) {
  auto* parent = CreateObject("P");
  auto* child = CreateObject("C", parent);
  child->AddComponent<Recorder>(events, "c");
  events.clear();
  parent->SetActive(false);
  // The parent's state changes only the combined answer. The child's own flag stays set, which is
  // why it comes back by itself when the parent does.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  Destroy(parent);
  // The last two entries come from Destroy(parent), which reaches the child and disables it before
  // destroying it. No frame has run, so they arrive even though the component never started.
  EXPECT_EQ(events, (Events{"c:disable", "c:enable", "c:disable", "c:destroy"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
  auto* r = CreateObject("O")->AddComponent<Recorder>(events, "r");
  r->setEnabled(false);
  Frames(2);
  events.clear();
  r->setEnabled(true);
  Frames(1);
  // The start shows up only now, so it was held back during the disabled frames and not lost.
  EXPECT_EQ(events, (Events{"r:enable", "r:start", "r:update"}));
}

TEST_F(LifecycleTest, HandlesDieWithDestroyAndWithSceneUnload) {
  world.RegisterScene("One", [](Scene&) { CreateObject("Thing"); });
  world.RegisterScene("Two", [](Scene&) {});
  world.LoadNow("One", LoadMode::Single);
  Ref<SceneObject> thing = FindObject("Thing");
  ASSERT_TRUE(thing);
  auto* doomed = CreateObject("Doomed");
  Ref<SceneObject> doomedRef = doomed;
  // A handle to a component dies with the object that carries it, without a separate Destroy.
  Ref<Component> comp = doomed->AddComponent<Recorder>(events, "d");
  Destroy(doomed);
  EXPECT_FALSE(doomedRef);  // dead at once
  EXPECT_FALSE(comp);
  EXPECT_EQ(doomed->childCount(), 0);  // memory still valid until the frame ends
  Frames(1);
  world.LoadNow("Two", LoadMode::Single);
  EXPECT_FALSE(thing);
  // A new object reusing the freed slot does not revive old handles.
  auto* fresh = CreateObject("Fresh");
  EXPECT_FALSE(thing);
  EXPECT_FALSE(doomedRef);
  // A handle to a living object does resolve, so the false results above speak for the old handles
  // and not for handles in general.
  EXPECT_TRUE(Ref<SceneObject>(fresh));
}

// What a component sees of its own object while Destroy takes it apart.
class TeardownWitness : public Component {
 public:
  explicit TeardownWitness(Events& events) : events_(events) {}

 protected:
  void OnDisable() override { Look("disable"); }
  void OnDestroy() override { Look("destroy"); }

 private:
  // Writes one line of four facts: the state of the object, whether a search by name finds it, the
  // state of this component, and whether a Recorder beside it can be reached.
  void Look(const std::string& moment) {
    SceneObject* own = gameObject();
    events_.push_back(moment + ": object " + (own->isDestroyed() ? "destroyed" : "live") +
                      ", found " + (FindObject(own->name(), true) ? "yes" : "no") + ", self " +
                      (isDestroyed() ? "destroyed" : "live") + ", sibling " +
                      (own->GetComponent<Recorder>() ? "yes" : "no"));
  }
  Events& events_;
};

TEST_F(LifecycleTest,
       WhileItsObjectIsDestroyedAComponentSeesItDestroyedButStillReachesItsSiblings) {
  Events seen;
  for (bool viaParent : {false, true}) {
    SCOPED_TRACE(viaParent ? "destroyed with its parent" : "destroyed itself");
    seen.clear();
    SceneObject* parent = CreateObject("Parent");
    SceneObject* doomed = CreateObject("Doomed", parent);
    auto* witness = doomed->AddComponent<TeardownWitness>(seen);
    // The sibling records into the fixture's list and not into seen, so seen holds the witness's
    // lines alone.
    doomed->AddComponent<Recorder>(events, "sibling");
    Destroy(viaParent ? parent : doomed);
    EXPECT_EQ(seen, (Events{"disable: object destroyed, found no, self live, sibling yes",
                            "destroy: object destroyed, found no, self live, sibling yes"}));
    // These reads go through plain pointers and must come before the frame below, because
    // destroyed objects are freed at its end.
    EXPECT_TRUE(doomed->isDestroyed());
    EXPECT_TRUE(witness->isDestroyed()) << "a component is destroyed once its OnDestroy ran";
    Frames(1);
  }
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneChanges) {
  world.RegisterScene("One", [](Scene&) {
    auto* keep = CreateObject("Keep");
    CreateObject("Child", keep);
    // Only the parent is marked; its child stays with it. Drop comes from the same scene and is
    // not marked, so its loss shows that the scene was really replaced.
    KeepAcrossScenes(keep);
    CreateObject("Drop");
  });
  world.RegisterScene("Two", [](Scene&) {});
  world.LoadNow("One", LoadMode::Single);
  world.LoadNow("Two", LoadMode::Single);
  ASSERT_NE(FindObject("Keep"), nullptr);
  EXPECT_NE(FindObject("Keep")->FindChild("Child"), nullptr);
  EXPECT_EQ(FindObject("Drop"), nullptr);
  EXPECT_TRUE(FindObject("Keep")->scene()->isPersistent());
}

TEST_F(LifecycleTest, AdditiveLoadKeepsTheActiveSceneAndRequestedLoadsHappenAtFrameEnd) {
  world.RegisterScene("Base", [](Scene&) { CreateObject("BaseThing"); });
  world.RegisterScene("Top", [](Scene&) { CreateObject("TopThing"); });
  world.LoadNow("Base", LoadMode::Single);
  EXPECT_TRUE(Scenes::Load("Top", LoadMode::Additive));
  EXPECT_EQ(FindObject("TopThing"), nullptr);
  Frames(1);
  EXPECT_NE(FindObject("TopThing"), nullptr);
  EXPECT_NE(FindObject("BaseThing"), nullptr);
  EXPECT_EQ(Scenes::Active()->name(), "Base");
  // An unregistered name is refused when the load is asked for, not later when it would be carried
  // out.
  EXPECT_FALSE(Scenes::Load("Nowhere"));
}

TEST_F(LifecycleTest, AnAdditiveLoadAskedForByAReplacedSceneIsDropped) {
  // The request is made while the scene is being built, so it joins the queue only after the loads
  // that were asked for before the frame.
  world.RegisterScene("WithTop", [](Scene&) { Scenes::Load("Top", LoadMode::Additive); });
  world.RegisterScene("Plain", [](Scene&) {});
  world.RegisterScene("Top", [](Scene&) { CreateObject("TopThing"); });
  Scenes::Load("WithTop");
  Scenes::Load("Plain");  // replaces WithTop in the same frame, before Top is added
  Frames(2);
  EXPECT_EQ(FindObject("TopThing"), nullptr);
  // The counterpart: with nothing replacing WithTop, the same request goes through, so the missing
  // object above was due to the drop.
  Scenes::Load("WithTop");
  Frames(2);
  EXPECT_NE(FindObject("TopThing"), nullptr);
}

TEST_F(LifecycleTest, AStandingLoadDropsTheSceneChangesQueuedInItsFrame) {
  // A start-up scene that moves on by itself on its first frame.
  struct MoveOn : Component {
    void OnStart() override { Scenes::Load("Game"); }
  };
  world.RegisterScene("Startup", [](Scene&) { CreateObject("Boot")->AddComponent<MoveOn>(); });
  world.RegisterScene("Game", [](Scene&) { CreateObject("GameThing"); });
  world.RegisterScene("Chosen", [](Scene&) { CreateObject("ChosenThing"); });
  auto background = Scenes::LoadInBackground("Game");
  world.LoadNow("Startup", LoadMode::Single);
  // Two rivals ask for Game: the background load already waiting, and the start-up scene in its
  // first frame. The last argument makes this load the standing one, which wins over both,
  // although MoveOn asks after it.
  ASSERT_TRUE(world.RequestLoad("Chosen", LoadMode::Single, true));
  Frames(3);
  EXPECT_EQ(Scenes::Active()->name(), "Chosen");
  EXPECT_EQ(FindObject("GameThing"), nullptr);
  // Both flags are set, so code that waits for isDone ends its wait and can then tell from failed
  // that the scene did not load.
  EXPECT_TRUE(background->isDone && background->failed) << "its waiter learns it will not come";
}

TEST_F(LifecycleTest, AnAddedSceneUnloadsAloneAndTheActiveOneStays) {
  world.RegisterScene("Base", [](Scene&) { CreateObject("BaseThing"); });
  world.RegisterScene("Top", [](Scene&) { CreateObject("TopThing"); });
  world.LoadNow("Base", LoadMode::Single);
  world.LoadNow("Top", LoadMode::Additive);
  Ref<SceneObject> top = FindObject("TopThing");
  EXPECT_FALSE(world.UnloadAdditive("Base")) << "the active scene";
  EXPECT_FALSE(world.UnloadAdditive("Persistent"));
  EXPECT_FALSE(world.UnloadAdditive("Nowhere"));
  EXPECT_TRUE(world.UnloadAdditive("Top"));
  // No frame has run since the unload, so the handle is dead as soon as the call returns.
  EXPECT_FALSE(top) << "its objects are gone";
  EXPECT_EQ(Scenes::Find("Top"), nullptr);
  EXPECT_NE(FindObject("BaseThing"), nullptr);
  Frames(1);
}

TEST_F(LifecycleTest, BackgroundLoadSwitchesWhenDone) {
  world.RegisterScene("Next", [](Scene&) { CreateObject("NextThing"); });
  Frames(1);
  // The request alone changes nothing: Empty stays active until the next frame has finished the
  // load and made the switch.
  auto progress = Scenes::LoadInBackground("Next");
  EXPECT_FALSE(progress->isDone);
  EXPECT_EQ(Scenes::Active()->name(), "Empty");
  Frames(1);
  EXPECT_TRUE(progress->isDone);
  EXPECT_EQ(Scenes::Active()->name(), "Next");
}

TEST_F(LifecycleTest, TransformKeepsOrResetsWorldPlacementOnReparent) {
  auto* parent = CreateObject("P");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  auto* child = CreateObject("C");
  child->transform().setPosition({10, 0, 5});
  // With true the world position is kept and the local one is worked out anew: 5 along world Z
  // from a parent turned 90 degrees about Y becomes local (-5,0,0).
  child->SetParent(parent, true);
  EXPECT_NEAR(glm::distance(child->transform().position(), Vec3(10, 0, 5)), 0, 1e-4);
  auto* other = CreateObject("O");
  other->transform().setLocalPosition({0, 0, 1});
  other->SetParent(parent, false);
  // Local (0,0,1) under a parent turned 90 degrees about Y points along +X.
  EXPECT_NEAR(glm::distance(other->transform().position(), Vec3(11, 0, 0)), 0, 1e-4);
  // The object has no turn of its own, so its world heading is the parent's 90 degrees.
  EXPECT_NEAR(other->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(parent->GetChild(1), other);
  EXPECT_EQ(parent->FindChild("O"), other);
}

// A pose left to its source is placed by the first read or write of it, once, and before a
// write, so that the write wins; a child's world placement reads its parent's.
TEST_F(LifecycleTest, ADeferredPoseIsPlacedOnceByTheFirstReadOrWrite) {
  struct Source : DeferredPose {
    Transform* t = nullptr;
    int placed = 0;
    void PlaceDeferredPose() override {
      ++placed;
      // This is itself a write to the transform whose pose was waiting. The tests' count of
      // exactly one shows that it does not set off a second placement.
      t->SetPositionAndRotation({1, 2, 3}, EulerDegrees(0, 90, 0));
    }
  };
  auto* parent = CreateObject("P");
  auto* child = CreateObject("C", parent);
  child->transform().setLocalPosition({0, 0, 1});
  Source source;
  source.t = &parent->transform();

  struct Case {
    const char* what;
    std::function<void()> touch;
    Vec3 parentAt;
  };
  const std::vector<Case> cases = {
      {"world read", [&] { (void)parent->transform().position(); }, {1, 2, 3}},
      {"local read", [&] { (void)parent->transform().localRotation(); }, {1, 2, 3}},
      {"child's world read", [&] { (void)child->transform().position(); }, {1, 2, 3}},
      {"local write",
       [&] {
         // Placement comes first and gives (1,2,3) with the 90 degree turn, then the write
         // replaces the position with (5,0,0). In the opposite order the written position would be
         // lost.
         parent->transform().setLocalPosition({5, 0, 0});
       },
       {5, 0, 0}},
      {"world write",
       [&] {
         parent->transform().setPosition({0, 7, 0});
       },
       {0, 7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the position and turn left by the case before, so that the 90 degrees checked below
    // can only come from this case's placement.
    parent->transform().SetPositionAndRotation({0, 0, 0}, Quat(1, 0, 0, 0));
    source.placed = 0;
    parent->transform().DeferPose(&source);
    // Asking for the waiting source does not count as reading the pose, as the zero count on the
    // next line confirms.
    EXPECT_EQ(parent->transform().deferredPose(), &source);
    EXPECT_EQ(source.placed, 0) << "nothing placed before it is read";
    c.touch();
    EXPECT_EQ(source.placed, 1);
    EXPECT_EQ(parent->transform().deferredPose(), nullptr);
    EXPECT_NEAR(glm::distance(parent->transform().position(), c.parentAt), 0, 1e-5f);
    EXPECT_NEAR(parent->transform().eulerAngles().y, 90, 1e-3f) << "the placed turn stays";
    EXPECT_EQ(source.placed, 1) << "placed once";
  }
  // Withdrawn, it places nothing.
  parent->transform().DeferPose(&source);
  parent->transform().DeferPose(nullptr);
  // The last case left the count at 1.
  source.placed = 0;
  (void)parent->transform().position();
  EXPECT_EQ(source.placed, 0);

  // A source waits on one transform at a time.
  parent->transform().DeferPose(&source);
  // Handing the source to the child takes it off the parent without placing it.
  child->transform().DeferPose(&source);
  EXPECT_EQ(parent->transform().deferredPose(), nullptr);
  EXPECT_EQ(child->transform().deferredPose(), &source);
  child->transform().DeferPose(nullptr);

  // Whichever of the two goes first withdraws the wait: a source that goes leaves nothing
  // to call, and one that outlives its object touches nothing that was freed.
  {
    auto gone = std::make_unique<Source>();
    gone->t = &parent->transform();
    parent->transform().DeferPose(gone.get());
    // The source withdraws its wait as it is destroyed. Otherwise the read that follows would call
    // into freed memory.
    gone.reset();
    EXPECT_EQ(parent->transform().deferredPose(), nullptr);
    (void)parent->transform().position();
  }
  {
    // Declared before the object and destroyed at the closing brace, after the frame has freed the
    // transform, so its destructor must not reach for it any more.
    Source outlives;
    auto* doomed = CreateObject("D");
    outlives.t = &doomed->transform();
    doomed->transform().DeferPose(&outlives);
    Destroy(doomed);
    Frames(1);  // freed at the end of the frame
    // Destroying the object does not count as a read, so the pose is never placed.
    EXPECT_EQ(outlives.placed, 0);
  }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST(HandleAcrossWorldsTest, AHandleFromAnEarlierWorldNeverResolvesInALaterOne) {
  // Declared outside the block so that the handle outlives the world it was taken from.
  Ref<SceneObject> stale;
  {
    ManualClock clock;
    World first(clock);
    stale = CreateObject("First");
  }
  ManualClock clock;
  World second(clock);
  // The later world gets an object of its own, so a handle matched by its place alone could
  // wrongly resolve to this one.
  CreateObject("Second");
  EXPECT_FALSE(stale);
}

}  // namespace
}  // namespace engine::testing
