#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class StoreType { Int, Float, String };

using StoreValue = std::variant<std::int32_t, float, std::string>;

// A stored key as it is: its type and its value (the variant's index matches the type).
struct StoreEntry {
  StoreType type = StoreType::Int;
  StoreValue value;
};

// One write of a batch: the key and its new value (of the type the value holds).
struct StoreWrite {
  std::string key;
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
// - Only a file whose bytes are bad (not a database, failing its integrity check, a schema
//   that is not ours) is renamed to "<file>.corrupt-<yyyymmdd-hhmmss>" (its -wal too), with an
//   error line; the store then continues with a fresh, empty file.
// - A file that cannot be written (disk full, read-only, no permission, I/O error, locked by
//   another copy) stays where it is. The session runs on a copy in memory of what could be
//   read (nothing when the file cannot be read at all), says so once in the log, and keeps its
//   writes there; each later write (at most once a second), Save() and Close() try the file
//   again and write the kept changes into it when it can be used. Durable() tells which.
//   Changes made without having read the file never replace a value the file holds.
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
  // Returns false when the file cannot be written; the store then runs in memory as above.
  // A file another copy of the game holds locked is waited for up to BusyWait().
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const;
  // The path given to the last Open ("" when closed).
  const std::string& Path() const;
  // Where the last Open moved a bad file to ("" when it found none).
  const std::string& MovedAsidePath() const;

  // True while writes reach the file (false when closed or running in memory).
  bool Durable() const;
  // Why writes do not reach the file, in a player's words ("disk full"); "" while durable.
  std::string Problem() const;
  // Counts the times the store stopped reaching its file: a new value means a new problem.
  std::uint64_t ProblemCount() const;

  // How long Open waits for a file another process holds locked (default 10 s).
  void SetBusyWait(std::chrono::milliseconds wait);

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // True when the value is stored: committed to the file, or, while the file cannot be used,
  // kept in memory for this session and written later (Durable() is then false).
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // All of `writes` in one transaction: after a kill either every one is stored or none.
  bool SetAll(const std::vector<StoreWrite>& writes);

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
