#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/SqliteStore.h"

namespace engine {

// The game's way to the stored settings: static operations that delegate to the store the
// runner binds. With no store bound, gets return the caller's default, HasKey is false, and
// writes are dropped with an error line in the log.
class Prefs {
 public:
  // Not owned; pass nullptr to unbind. A store unbinds itself when it is destroyed.
  static void Bind(SqliteStore* store);
  // Unbinds `store` if it is the one bound.
  static void Unbind(SqliteStore* store);
  static SqliteStore* Bound();

  static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  static bool SetInt(std::string_view key, std::int32_t value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  // All of `writes` in one transaction (see SqliteStore::SetAll).
  static bool SetAll(const std::vector<StoreWrite>& writes);

  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  static bool Save();
  // Whether writes reach the store's file (false with no store bound, or while the store
  // keeps its writes in memory).
  static bool Durable();

  static std::optional<StoreEntry> Lookup(std::string_view key);
};

}  // namespace engine
