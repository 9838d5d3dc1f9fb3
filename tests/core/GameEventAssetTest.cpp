/*
 * Exercises an event asset whose GameEvent list holds pairs of object and member function, and
 * whose InvokeEvent runs them in registration order. Components add themselves when enabled and
 * remove themselves when disabled, so creating, switching off or destroying an object is what
 * changes the list. Handlers append names to one vector owned by the fixture, and the tests
 * compare that vector after each raise. Log output is checked from a sequence number taken just
 * before the raise.
 */
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/FirebaseInit.h"
#include "core/LogsManager.h"
#include "platform/engine/SceneObject.h"

namespace core_testing {
namespace {

// A listener as every listening component is written: registers when enabled, removes when
// disabled.
class Listener : public engine::Component {
 public:
  // Shared ownership keeps the asset alive for OnDisable however late the component goes. The call
  // list is only a reference, so OnInit must not run once the fixture's vector is gone.
  Listener(std::shared_ptr<FirebaseInit> asset, std::vector<std::string>& calls, std::string name)
      : asset_(std::move(asset)), calls_(calls), name_(std::move(name)) {}
  void OnInit() { calls_.push_back(name_); }

 protected:
  void OnEnable() override { asset_->GameEvent.Add(this, &Listener::OnInit); }
  void OnDisable() override { asset_->GameEvent.Remove(this, &Listener::OnInit); }

 private:
  std::shared_ptr<FirebaseInit> asset_;
  std::vector<std::string>& calls_;
  std::string name_;
};

class GameEventAssetTest : public CoreFixture {
 protected:
  Listener* AddListener(const std::string& name) {
    return engine::CreateObject(name)->AddComponent<Listener>(asset, calls, name);
  }
  void SwitchLogs(bool on) {
    auto* o = engine::CreateObject("Logs");
    // Inactive first, because adding the component to an active object would run its creation step
    // before enableLogs is assigned.
    o->SetActive(false);
    o->AddComponent<LogsManager>()->enableLogs = on;
    o->SetActive(true);  // created now, with its value in place
  }

  std::shared_ptr<FirebaseInit> asset = std::make_shared<FirebaseInit>();
  std::vector<std::string> calls;
};

TEST_F(GameEventAssetTest, RaiseWithoutListenerWritesOneLineOrNothingWhenLogsAreOff) {
  EXPECT_EQ(asset->DescriptionText, "Please Enter This Event's Description");
  SwitchLogs(true);
  auto seq = engine::Log::Capture().NextSeq();
  asset->InvokeEvent();
  auto lines = LinesSince(seq);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
  EXPECT_EQ(lines[0].text, "GameEvent: doesn't have any listener.... ");

  SwitchLogs(false);
  seq = engine::Log::Capture().NextSeq();
  asset->InvokeEvent();
  // The switch silences every source of lines, not just the event's own notice.
  engine::Log::Error("an error line is switched off too");
  EXPECT_TRUE(LinesSince(seq).empty());
}

TEST_F(GameEventAssetTest, ListenersRunInOrderAndADisabledOneIsSkipped) {
  AddListener("a");
  Listener* b = AddListener("b");
  AddListener("c");
  asset->InvokeEvent();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

  calls.clear();
  b->setEnabled(false);
  const auto seq = engine::Log::Capture().NextSeq();
  asset->InvokeEvent();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(LinesSince(seq).empty());  // still has listeners: no notice

  calls.clear();
  b->setEnabled(true);  // registers again, once, now last in order
  asset->InvokeEvent();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(GameEventAssetTest, DestroyedOrInactiveListenersAreNeverCalled) {
  Listener* a = AddListener("a");
  Listener* b = AddListener("b");
  // No frame is stepped before the raise, so the listener has to leave the list at once rather
  // than when the frame ends.
  engine::Destroy(a->gameObject());
  b->gameObject()->SetActive(false);
  asset->InvokeEvent();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(asset->GameEvent.empty());
}

TEST_F(GameEventAssetTest, RegistrationsCountAndRemovalTakesOne) {
  Listener* a = AddListener("a");
  asset->GameEvent.Add(a, &Listener::OnInit);  // twice registered: runs twice
  asset->InvokeEvent();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
  calls.clear();
  asset->GameEvent.Remove(a, &Listener::OnInit);
  asset->InvokeEvent();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

// A handler that switches another listener off during the raise.
class Switcher : public engine::Component {
 public:
  Listener* other = nullptr;
  void OnInit() { other->setEnabled(false); }
};

TEST_F(GameEventAssetTest, ListenerDisabledDuringARaiseIsNotCalledInIt) {
  auto* switcher = engine::CreateObject("s")->AddComponent<Switcher>();
  switcher->other = AddListener("late");
  // AddListener has already registered "late", which would put it ahead of the switcher. Taking it
  // out and adding it again last makes the switcher run first; otherwise "late" would be recorded
  // before it is disabled.
  asset->GameEvent.Remove(switcher->other, &Listener::OnInit);
  asset->GameEvent.Add(switcher, &Switcher::OnInit);
  asset->GameEvent.Add(switcher->other, &Listener::OnInit);
  asset->InvokeEvent();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace core_testing
