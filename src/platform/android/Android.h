#pragma once
// The bridge to the Android side of the game: object references, classes looked up by name,
// their static fields and methods, instance methods, and the current activity with its
// user-interface thread. Every call that reaches the Android side can fail; a failure comes
// back as an android::Exception carrying the Android side's message.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace android {

// A failure on the Android side (class or member not found, an exception thrown there).
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference to an object that lives on the Android side.
class Object {
 public:
  virtual ~Object() = default;
  // Calls an instance method that takes no arguments and returns an object reference.
  virtual std::shared_ptr<Object> CallObject(std::string_view method) = 0;
  // Calls an instance method that takes no arguments and returns nothing.
  virtual void Call(std::string_view method);
};
using ObjectRef = std::shared_ptr<Object>;
// An argument of a static call: an object, a text or a 32-bit integer.
using Argument = std::variant<ObjectRef, std::string, int>;

// The activity the game runs in.
class Activity : public Object {
 public:
  // Hands `runnable` to the activity's user-interface thread and returns at once; the
  // runnable runs there later ("runOnUiThread").
  virtual void RunOnUiThread(std::function<void()> runnable) = 0;
};

// A handle to an Android class, looked up by its full name.
class Class {
 public:
  // Throws android::Exception when no class has that name.
  explicit Class(std::string_view className);
  const std::string& name() const { return name_; }
  // Throw android::Exception when the member does not exist or fails.
  void SetStatic(std::string_view field, const ObjectRef& value);
  ObjectRef CallStaticObject(std::string_view method);
  ObjectRef CallStaticObject(std::string_view method, const std::vector<Argument>& arguments);
  int GetStaticInt(std::string_view field);

 private:
  std::string name_;
};

// The current activity of the platform's player; never null on a phone.
std::shared_ptr<Activity> CurrentActivity();

}  // namespace android
