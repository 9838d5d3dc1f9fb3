#pragma once
// An ordered list of callbacks, as the UI widgets hand them out (click, value changed).
// Invoke is safe against changes made by the callbacks themselves: a callback removed during
// Invoke (itself or one not yet reached) is not called again, one added during Invoke waits for
// the next Invoke, and the running callback stays alive until it returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Callbacks {
 public:
  using Function = std::function<void(Args...)>;
  using Token = std::uint64_t;  // 0 is never handed out

  Callbacks() = default;
  Callbacks(const Callbacks&) = delete;
  Callbacks& operator=(const Callbacks&) = delete;
  Callbacks(Callbacks&&) noexcept = default;
  Callbacks& operator=(Callbacks&&) noexcept = default;
  ~Callbacks() { Clear(); }

  // Appends a callback; an empty function is not added and gets token 0.
  Token Add(Function function) {
    if (!function) return 0;
    auto entry = std::make_shared<Entry>();
    entry->token = nextToken_++;
    entry->function = std::move(function);
    entries_.push_back(entry);
    return entry->token;
  }

  // False when no callback has that token (already removed, or never added).
  bool Remove(Token token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->token != token) continue;
      (*it)->removed = true;
      entries_.erase(it);
      return true;
    }
    return false;
  }

  void Clear() {
    for (auto& entry : entries_) entry->removed = true;
    entries_.clear();
  }

  // Calls the callbacks in the order they were added.
  void Invoke(Args... args) {
    if (entries_.empty()) return;
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& entry : snapshot)
      if (!entry->removed) entry->function(args...);
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Token token = 0;
    Function function;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Token nextToken_ = 1;
};

}  // namespace engine
