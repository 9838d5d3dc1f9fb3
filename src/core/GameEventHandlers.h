#pragma once
// An ordered multicast list of handlers that take nothing and return nothing. A handler is a
// target object plus one of its operations; that pair is what Remove matches. Adding a handler
// twice makes it run twice; Remove takes away its latest registration.
#include <cstddef>
#include <memory>
#include <vector>

class GameEventHandlers {
 public:
  template <class T>
  void Add(T* target, void (T::*operation)()) {
    handlers_.push_back(std::make_shared<Bound<T>>(target, operation));
  }

  template <class T>
  void Remove(T* target, void (T::*operation)()) {
    Bound<T> wanted(target, operation);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if ((*it)->Same(wanted)) {
        (*it)->removed = true;
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }

  // Calls the handlers registered now, in order of registration. One removed by an earlier
  // handler of the same call is skipped; one added during the call waits for the next.
  void Call() const {
    auto snapshot = handlers_;
    for (auto& h : snapshot)
      if (!h->removed) h->Call();
  }

 private:
  struct Handler {
    virtual ~Handler() = default;
    virtual void Call() = 0;
    virtual bool Same(const Handler& other) const = 0;
    bool removed = false;
  };

  template <class T>
  struct Bound final : Handler {
    Bound(T* t, void (T::*op)()) : target(t), operation(op) {}
    void Call() override { (target->*operation)(); }
    bool Same(const Handler& other) const override {
      auto* o = dynamic_cast<const Bound*>(&other);
      return o && o->target == target && o->operation == operation;
    }
    T* target;
    void (T::*operation)();
  };

  std::vector<std::shared_ptr<Handler>> handlers_;
};
