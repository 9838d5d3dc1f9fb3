#pragma once
// One key of the stored settings: its name, its type and the value a reader gets when it is
// absent. Reads and writes go straight to the store; nothing is cached.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Prefs.h"

// T is std::int32_t, float or std::string_view (string keys; reads return std::string).
template <class T>
class StoredKey {
 public:
  using Value = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;

  constexpr StoredKey(std::string_view name, T absent = T{}) : name_(name), absent_(absent) {}

  constexpr std::string_view name() const { return name_; }
  constexpr T absent() const { return absent_; }

  Value Get() const {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      return engine::Prefs::GetInt(name_, absent_);
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::Prefs::GetFloat(name_, absent_);
    } else {
      return engine::Prefs::GetString(name_, absent_);
    }
  }

  bool Set(T value) const {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      return engine::Prefs::SetInt(name_, value);
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::Prefs::SetFloat(name_, value);
    } else {
      return engine::Prefs::SetString(name_, value);
    }
  }

  bool Exists() const { return engine::Prefs::HasKey(name_); }

  // This key's write of `value`, for a batch stored in one transaction (Prefs::SetAll).
  engine::StoreWrite Write(T value) const {
    if constexpr (std::is_same_v<T, std::string_view>) {
      return {std::string(name_), engine::StoreValue(std::string(value))};
    } else {
      return {std::string(name_), engine::StoreValue(value)};
    }
  }

 private:
  std::string_view name_;
  T absent_;
};

using IntKey = StoredKey<std::int32_t>;
using FloatKey = StoredKey<float>;
using StringKey = StoredKey<std::string_view>;
