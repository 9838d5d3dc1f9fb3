#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class StoreType { Int, Float, String };

using StoreValue = std::variant<std::int32_t, float, std::string>;

// A stored key as it is: its type and its value (the variant's index matches the type).
struct StoreEntry {
  StoreType type = StoreType::Int;
  StoreValue value;
};

// The persistent key-value store: one flat namespace of keys, each holding a 32-bit int,
// a 32-bit float or a string, kept in an SQLite file in WAL mode.
//
// - Every Set/Delete is its own committed transaction before it returns: a killed process
//   loses nothing. (WAL with synchronous=NORMAL: survives a process kill; a power cut may lose
//   the writes since the last Save().)
// - Save() is a FULL checkpoint into the main file, synced to disk.
// - A key holds one value of one type; a Set of another type replaces it.
// - Reading a key with the wrong type (GetInt on a float key, ...) returns the caller's
//   default, exactly as for an absent key; HasKey() is true for it and Lookup() tells the type.
// - A file that is not a database, fails its integrity check or has a schema that is not ours
//   is renamed to "<file>.corrupt-<yyyymmdd-hhmmss>" (its -wal too), an error line is logged
//   and the store continues with a fresh, empty file.
// - Failures never throw: gets return the default, sets return false and log an error.
// Thread-safe (one mutex); the game uses it from the main thread.
class SqliteStore {
 public:
  SqliteStore();
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Opens (creating the file and its folder if missing) the store at `path`, closing any store
  // open before. Returns true when a file store is ready, after recovery from a bad file too.
  // Returns false when no file could be used at all; the store then runs in memory for this
  // session (gets and sets work, nothing persists) and the reason is logged.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const;
  // The path given to the last Open ("" when closed).
  const std::string& Path() const;
  // Where the last Open moved a bad file to ("" when it found none).
  const std::string& MovedAsidePath() const;

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // True when committed.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Durable checkpoint: every committed write is in the main file and synced.
  bool Save();

  std::optional<StoreEntry> Lookup(std::string_view key) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
