#pragma once

#include <sqlite3.h>

#include <string>

namespace engine {

// Opening, checking and setting aside the store's SQLite file.
class StoreFile {
 public:
  enum class Status {
    Ready,        // open, checked, schema in place
    Bad,          // the file's content is unusable (not a database, corrupt, foreign schema)
    ReadOnly,     // checked and usable, but SQLite may only read it (db is set)
    Busy,         // another process holds the file locked: leave it alone
    Unavailable,  // the file could not be opened or written (permissions, folder)
  };
  struct Result {
    Status status = Status::Unavailable;
    sqlite3* db = nullptr;  // set when Ready or ReadOnly; the caller owns it
    std::string reason;     // why, when not Ready
    std::string problem;    // the access problem in a player's words ("disk full"), when known
  };

  // Opens `path` read-write (creating it), switches to WAL, checks integrity and schema, and
  // creates the table in a new file. SQLite waits up to `busyTimeoutMs` for a lock.
  static Result Open(const std::string& path, int busyTimeoutMs);
  // Opens `path` for reading only, for a file that cannot be opened for writing: first as a
  // plain read-only connection (sees the -wal when SQLite may map its index), else as an
  // immutable file (the main file alone, for a folder or disk where no -shm can be made).
  // Ready with db set, Bad when the bytes are wrong, Unavailable when it cannot be read.
  static Result OpenForReading(const std::string& path);
  // An in-memory database with the schema; a copy of `source` (may be null) when given.
  static Result OpenMemory(sqlite3* source);
  // Renames `path` (and its -wal) to "<path>.corrupt-<stamp>" and removes its -shm.
  // Returns the new name, or "" when the rename failed (`reason` says why).
  static std::string MoveAside(const std::string& path, std::string* reason);

  // True for result codes of access problems (full, read-only, I/O, permissions, locks), as
  // opposed to bad bytes or bad calls.
  static bool IsAccessError(int rc);
  // The access problem of the connection's last failure in a player's words.
  static std::string ProblemOf(sqlite3* db, int rc);
};

}  // namespace engine
