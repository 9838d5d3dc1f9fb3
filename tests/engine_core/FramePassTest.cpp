// The per-frame passes (fixed step, per frame, late step) call components in creation order,
// and changes made during a pass take effect as if each component were tested when its turn
// came: taken out before its turn, it is skipped; put back after the current one, it is called.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "platform/engine/SceneObject.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// The update writes the bare label, while the other callbacks add a suffix after a colon.
// UpdatesOfOneFrame tells them apart by that, so a label must not contain a colon itself.
class Stepper : public Component {
 public:
  Stepper(Events& events, std::string label) : events_(events), label_(std::move(label)) {}
  std::function<void()> duringUpdate;  // run once, at its next update

 protected:
  void OnStart() override { events_.push_back(label_ + ":start"); }
  void OnFixedStep() override { events_.push_back(label_ + ":fixed"); }
  void OnUpdate() override {
    events_.push_back(label_);
    // The action is moved to a local and the member emptied before the call, so it runs once, and
    // no member is touched afterwards even if the action destroys this component.
    if (auto action = std::move(duringUpdate)) {
      duringUpdate = nullptr;
      action();
    }
  }
  void OnLateStep() override { events_.push_back(label_ + ":late"); }

 private:
  Events& events_;
  std::string label_;
};

// A component with only a late step, and one with no per-frame step at all.
class LateOnly : public Component {
 public:
  explicit LateOnly(Events& events) : events_(events) {}

 protected:
  // This entry has no colon, so UpdatesOfOneFrame would take it for an update; the test that uses
  // this class compares the whole event list instead.
  void OnLateStep() override { events_.push_back("late-only"); }

 private:
  Events& events_;
};
class Passive : public Component {};

class FramePassTest : public WorldFixture {
 protected:
  // The labels are created from a to e, which is the call order the tests expect. The frame run
  // here uses up the start callbacks, so they don't appear in a test's own list.
  FramePassTest() {
    for (const char* label : {"a", "b", "c", "d", "e"})
      steppers[label] = CreateObject(label)->AddComponent<Stepper>(events, label);
    Frames(1);  // all started
    events.clear();
  }
  // The per-frame calls of one frame, without the fixed and late steps.
  Events UpdatesOfOneFrame() {
    events.clear();
    Frames(1);
    Events updates;
    // Of "a:fixed", "a" and "a:late" only "a" is kept. Start entries stay in too, because a
    // component added during a pass must show when it starts.
    for (const auto& e : events)
      if (e.find(':') == std::string::npos || e.find(":start") != std::string::npos)
        updates.push_back(e);
    return updates;
  }

  Events events;
  std::map<std::string, Stepper*> steppers;
};

TEST_F(FramePassTest, ChangesDuringThePassTakeEffectAsIfTestedAtEachTurn) {
  // The action runs inside the actor's update. thisFrame is what that same frame must call,
  // nextFrame what the one after it must call.
  struct Case {
    const char* name;
    const char* actor;
    std::function<void(std::map<std::string, Stepper*>&, Events&)> setUp;  // before the frame
    std::function<void(std::map<std::string, Stepper*>&, Events&)> action;
    Events thisFrame, nextFrame;
  };
  using S = std::map<std::string, Stepper*>;
  auto none = [](S&, Events&) {};
  // When d disables b, b has already had its turn, so this frame still lists it and the next does
  // not; when b disables d, d is missing at once. The added f sits on a's object but was created
  // after e, so it updates last, from the next frame on, and its start comes ahead of that frame's
  // updates.
  const Case cases[] = {
      {"a later one disabled",
       "b",
       none,
       [](S& s, Events&) { s["d"]->setEnabled(false); },
       {"a", "b", "c", "e"},
       {"a", "b", "c", "e"}},
      {"an earlier one disabled",
       "d",
       none,
       [](S& s, Events&) { s["b"]->setEnabled(false); },
       {"a", "b", "c", "d", "e"},
       {"a", "c", "d", "e"}},
      {"a later one enabled",
       "b",
       [](S& s, Events&) { s["d"]->setEnabled(false); },
       [](S& s, Events&) { s["d"]->setEnabled(true); },
       {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"an earlier one enabled",
       "d",
       [](S& s, Events&) { s["b"]->setEnabled(false); },
       [](S& s, Events&) { s["b"]->setEnabled(true); },
       {"a", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"an earlier one disabled and enabled again",
       "d",
       none,
       [](S& s, Events&) {
         // The turn of a is over when d does this, so switching it off and on must not win it a
         // second call in the same frame.
         s["a"]->setEnabled(false);
         s["a"]->setEnabled(true);
       },
       {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"itself disabled",
       "c",
       none,
       [](S& s, Events&) { s["c"]->setEnabled(false); },
       {"a", "b", "c", "d", "e"},
       {"a", "b", "d", "e"}},
      {"a later one destroyed",
       "b",
       none,
       [](S& s, Events&) { Destroy(s["d"]); },
       {"a", "b", "c", "e"},
       {"a", "b", "c", "e"}},
      {"the next one's object destroyed",
       "b",
       none,
       [](S& s, Events&) { Destroy(s["c"]->gameObject()); },
       {"a", "b", "d", "e"},
       {"a", "b", "d", "e"}},
      {"a later one's object deactivated",
       "b",
       none,
       [](S& s, Events&) { s["d"]->gameObject()->SetActive(false); },
       {"a", "b", "c", "e"},
       {"a", "b", "c", "e"}},
      {"a later one's object re-parented under an inactive one",
       "a",
       none,
       [](S& s, Events&) {
         // The active flag of c itself is not changed; the inactive parent alone takes it out
         // before its turn.
         SceneObject* hidden = CreateObject("Hidden");
         hidden->SetActive(false);
         s["c"]->gameObject()->SetParent(hidden);
       },
       {"a", "b", "d", "e"},
       {"a", "b", "d", "e"}},
      {"an earlier one's object reactivated",
       "d",
       [](S& s, Events&) { s["a"]->gameObject()->SetActive(false); },
       [](S& s, Events&) { s["a"]->gameObject()->SetActive(true); },
       {"b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"a component added",
       "b",
       none,
       [](S& s, Events& events) { s["a"]->gameObject()->AddComponent<Stepper>(events, "f"); },
       {"a", "b", "c", "d", "e"},
       {"f:start", "a", "b", "c", "d", "e", "f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh set of five per case.
    for (SceneObject* o : AllObjects(true)) Destroy(o);
    Frames(1);
    steppers.clear();
    for (const char* label : {"a", "b", "c", "d", "e"})
      steppers[label] = CreateObject(label)->AddComponent<Stepper>(events, label);
    // The new set starts in this frame. Without it the first result below would also hold five
    // ":start" entries.
    Frames(1);
    c.setUp(steppers, events);
    auto action = c.action;
    steppers[c.actor]->duringUpdate = [&, action] { action(steppers, events); };
    EXPECT_EQ(UpdatesOfOneFrame(), c.thisFrame);
    // The action was used up in the frame before, so this one shows only its lasting effect.
    EXPECT_EQ(UpdatesOfOneFrame(), c.nextFrame);
  }
}

TEST_F(FramePassTest, EachPassCallsOnlyTheComponentsWithThatStepInCreationOrder) {
  auto* late = CreateObject("Late")->AddComponent<LateOnly>(events);
  CreateObject("Passive")->AddComponent<Passive>();
  Frames(1);
  events.clear();
  Frames(1, 0.02);  // one fixed step
  EXPECT_EQ(events,
            (Events{"a:fixed", "b:fixed", "c:fixed", "d:fixed", "e:fixed", "a", "b", "c", "d", "e",
                    "a:late", "b:late", "c:late", "d:late", "e:late", "late-only"}));
  // Off and on again, through its object: it comes back in its place.
  late->gameObject()->SetActive(false);
  steppers["a"]->setEnabled(false);
  events.clear();
  // At 0.001 seconds no fixed step falls into this frame, so the list has no ":fixed" entry. One
  // component is off by its own flag, the other through its object, and both stay silent.
  Frames(1, 0.001);
  EXPECT_EQ(events, (Events{"b", "c", "d", "e", "b:late", "c:late", "d:late", "e:late"}));
  // Late is switched on before a, yet a is called first: the order follows creation, not the
  // moment of switching on.
  late->gameObject()->SetActive(true);
  steppers["a"]->setEnabled(true);
  events.clear();
  Frames(1, 0.001);
  EXPECT_EQ(events, (Events{"a", "b", "c", "d", "e", "a:late", "b:late", "c:late", "d:late",
                            "e:late", "late-only"}));
}

}  // namespace
}  // namespace engine::testing
