/*
 * Keeps typed values by key in a SQLite file and carries on in memory when the file cannot be
 * used. Open chooses between the file, a memory copy of it and an empty memory database. Changes
 * go through Change, which moves to memory when the file stops taking writes, notes the changed
 * keys and tries the file again about once a second. Reconnect then replays those keys into the
 * file in one transaction and switches back. Impl's methods take no lock themselves; the public
 * methods that use the connection hold the mutex around them.
 */
#include "platform/engine/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace engine {
namespace {

// Values of the type column.
constexpr int kTypeInt = 0;
// These numbers are stored in the file, so changing one would make existing rows read as another
// type or as malformed.
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// "write of "Coins"", or the bare `what` for a change of all keys (empty key).
std::string ChangeName(const char* what, std::string_view key) {
  if (key.empty()) return what;
  return std::string(what) + " \"" + std::string(key) + "\"";
}

std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.push_back('"');
  quoted.append(key);
  quoted.push_back('"');
  return quoted;
}

// The row's (type, value) as an entry; empty when the two do not fit together.
std::optional<StoreEntry> Decode(sqlite3_stmt* row) {
  // Expects the column order of the select statement: type first, then value.
  const int type = sqlite3_column_int(row, 0);
  const int storage = sqlite3_column_type(row, 1);
  std::optional<StoreEntry> entry(std::in_place);
  if (type == kTypeInt && storage == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    // SQLite integers have 64 bits. A stored 2147483648 is refused here, as the cast below would
    // change its value.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    entry->type = StoreType::Int;
    entry->value.emplace<std::int32_t>(static_cast<std::int32_t>(value));
  } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
    // An integer is accepted too, and sqlite3_column_double converts it.
    entry->type = StoreType::Float;
    entry->value.emplace<float>(static_cast<float>(sqlite3_column_double(row, 1)));
  } else if (type == kTypeFloat && storage == SQLITE_NULL) {
    entry->type = StoreType::Float;  // SQLite keeps a NaN as NULL
    entry->value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
  } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
    // The bytes are fetched before their count, so the count belongs to the form just returned.
    // Using the count also keeps zero bytes inside a string.
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(row, 1));
    const int size = sqlite3_column_bytes(row, 1);
    entry->type = StoreType::String;
    // SQLite gives a null pointer for an empty blob, and a std::string must not be built from one.
    entry->value.emplace<std::string>(bytes ? bytes : "", static_cast<size_t>(size));
  } else {
    return std::nullopt;
  }
  return entry;
}

}  // namespace

// Three states: db null means nothing is open, db with durable means the file, and db without
// durable means the memory copy. Callers hold the mutex.
struct SqliteStore::Impl {
  using Clock = std::chrono::steady_clock;
  // Limits how often writes made in memory mode pay for another attempt to open the file.
  static constexpr std::chrono::seconds kRetryInterval{1};

  // Not recursive: a method that holds it must use LookupLocked, since Lookup locks again.
  mutable std::mutex mutex;
  sqlite3* db = nullptr;  // the file, or the memory copy while the file cannot be used
  bool durable = false;   // db is the file
  std::string path;
  std::string movedAside;
  std::chrono::milliseconds busyWait{10000};
  // Mutable because a const lookup still has to bind, step and reset it.
  mutable SqliteStatement select;
  SqliteStatement upsert;
  SqliteStatement remove;
  SqliteStatement removeAll;

  // While running in memory: what the file does not have yet.
  bool readTheFile = false;  // the memory copy started from the file's values
  // Keys alone are kept. Their values are read from the memory copy at replay, so ten writes of
  // one key cost one row, and a key without a row there means a delete.
  std::set<std::string, std::less<>> changed;
  // All keys were deleted in memory; `changed` then holds what was changed after that.
  bool clearedAll = false;
  std::string problem;
  // Neither recovery nor Close resets this, so a caller can spot a new problem by comparing
  // counts.
  std::uint64_t problemCount = 0;
  bool writeNoticeLogged = false;
  Clock::time_point lastRetry{};

  ~Impl() { CloseLocked(); }

  void CloseConnection() {
    // The statements go first: sqlite3_close_v2 keeps a connection alive until its last statement
    // is finalized, which would leave the file open.
    select.Finalize();
    upsert.Finalize();
    remove.Finalize();
    removeAll.Finalize();
    if (db) sqlite3_close_v2(db);  // the last connection checkpoints the WAL into the file
    db = nullptr;
    durable = false;
  }

  void CloseLocked() {
    // Runs before the connection closes because the replay reads the memory copy. If the file
    // still refuses, the changes end with that copy.
    if (db && !durable) Reconnect();  // the last chance to keep this session's changes
    CloseConnection();
    changed.clear();
    clearedAll = false;
    readTheFile = false;
    problem.clear();
    writeNoticeLogged = false;
  }

  // Takes ownership of `opened` and closes it on failure. The previous connection must be closed
  // already, as db is simply overwritten, and setting durable is left to the caller.
  bool Adopt(sqlite3* opened, std::string* reason) {
    db = opened;
    int rc = select.Prepare(db, "SELECT type, value FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) {
      rc = upsert.Prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    }
    if (rc == SQLITE_OK) rc = remove.Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) rc = removeAll.Prepare(db, "DELETE FROM prefs");
    if (rc != SQLITE_OK) {
      *reason = std::string("cannot prepare statements: ") + sqlite3_errmsg(db);
      CloseConnection();
      return false;
    }
    return true;
  }

  // Goes on in memory, from a copy of `source` (may be null: from nothing). Says so once.
  void RunInMemory(sqlite3* source, bool fromTheFile, std::string why, std::string reason) {
    // The copy is made before the old connection closes, since `source` may be that very
    // connection. The texts are passed by value for the same reason: they can come from its error
    // message.
    StoreFile::Result memory = StoreFile::OpenMemory(source);
    CloseConnection();
    std::string failure = memory.reason;
    // On failure db stays null; reads then find nothing and changes are refused.
    if (memory.status != StoreFile::Status::Ready || !Adopt(memory.db, &failure)) {
      Log::Error("Store: " + failure);
      return;
    }
    // Decides at replay whether this session's values may replace stored ones.
    readTheFile = fromTheFile;
    problem = why.empty() ? "disk error" : std::move(why);
    ++problemCount;
    writeNoticeLogged = false;
    // The file has just failed, so the next attempt waits a full interval.
    lastRetry = Clock::now();
    Log::Error("Store: progress cannot be saved to " + path + ": " + problem + " (" + reason +
               "); " +
               (fromTheFile ? "the stored values are read from it"
                            : "its values cannot be read, the session starts from defaults") +
               ", and changes are kept in memory until the file can be written");
  }

  // Tries the file again and writes what the memory copy holds for it. True when it worked;
  // the store then runs on the file again.
  bool Reconnect() {
    // Stamped before the attempt, so a failed one also counts towards the interval.
    lastRetry = Clock::now();
    // The zero timeout keeps a write made in memory mode from waiting on another process's lock.
    StoreFile::Result file = StoreFile::Open(path, 0);
    if (file.status != StoreFile::Status::Ready) {
      if (file.db) sqlite3_close_v2(file.db);
      return false;
    }
    int kept = 0;
    // The replay has to finish before CloseConnection, which discards the memory copy it reads.
    // When it fails, that copy remains in use and nothing is forgotten.
    if (!WriteChanges(file.db, &kept)) {
      sqlite3_close_v2(file.db);
      return false;
    }
    std::string reason;
    CloseConnection();
    if (!Adopt(file.db, &reason)) {
      Log::Error("Store: " + path + " can be written again but " + reason);
      return false;
    }
    durable = true;
    changed.clear();
    clearedAll = false;
    problem.clear();
    Log::Info("Store: " + path + " can be written again; wrote the " + std::to_string(kept) +
              " changes kept in memory");
    return true;
  }

  // The kept changes, in one transaction on the file `target`.
  bool WriteChanges(sqlite3* target, int* kept) {
    // IMMEDIATE asks for the write lock at once, so a locked file fails here before any row has
    // changed.
    if (sqlite3_exec(target, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      return false;
    bool ok = true;
    // A session that never read the file must not wipe values it did not know about, so its clear
    // is not replayed.
    if (clearedAll && readTheFile)
      ok = sqlite3_exec(target, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    SqliteStatement has, put, drop;
    ok = ok && has.Prepare(target, "SELECT 1 FROM prefs WHERE key = ?1") == SQLITE_OK &&
         put.Prepare(target, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)") ==
             SQLITE_OK &&
         drop.Prepare(target, "DELETE FROM prefs WHERE key = ?1") == SQLITE_OK;
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
      const std::string& key = *it;
      // With Coins stored as 5 and set to 1 by a session that started from defaults, the file
      // keeps 5; a key the file lacks is still added.
      if (!readTheFile) {
        // The session never saw the stored value: the player's stored progress wins.
        SqliteStatement::Use probe = has.Begin();
        probe.BindText(1, key);
        if (probe.Step() == SQLITE_ROW) {
          Log::Info("Store: kept the stored value of " + Quoted(key) +
                    " over this session's, made without reading it");
          continue;
        }
      }
      // `select` belongs to the memory copy, while `put` and `drop` work on the target file.
      SqliteStatement::Use row = select.Begin();
      row.BindText(1, key);
      if (row.Step() == SQLITE_ROW) {
        SqliteStatement::Use write = put.Begin();
        write.BindText(1, key);
        // Type and value are carried over as SQLite holds them, without decoding, so a NaN kept as
        // NULL arrives unchanged.
        sqlite3_bind_value(write.Raw(), 2, sqlite3_column_value(row.Raw(), 0));
        sqlite3_bind_value(write.Raw(), 3, sqlite3_column_value(row.Raw(), 1));
        ok = write.Step() == SQLITE_DONE;
      } else {
        // No row in memory means the session deleted the key, so it is deleted from the file as
        // well.
        SqliteStatement::Use erase = drop.Begin();
        erase.BindText(1, key);
        ok = erase.Step() == SQLITE_DONE;
      }
      // Counts keys rather than single writes, and leaves out those skipped above.
      if (ok) ++*kept;
    }
    has.Finalize();
    put.Finalize();
    drop.Finalize();
    if (ok && sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // Also needed after a failed COMMIT, which can leave the transaction open.
    sqlite3_exec(target, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

  // The caller holds the mutex. A missing key, a read error and a malformed row all come back
  // empty; the last two are logged.
  std::optional<StoreEntry> LookupLocked(std::string_view key) const {
    if (!db) return std::nullopt;
    SqliteStatement::Use use = select.Begin();
    use.BindText(1, key);
    const int rc = use.Step();
    if (rc != SQLITE_ROW) {
      if (rc != SQLITE_DONE)
        Log::Error("Store: read of " + Quoted(key) + " failed: " + sqlite3_errmsg(db));
      return std::nullopt;
    }
    // Decode copies the value out, because the guard resets the row on return.
    std::optional<StoreEntry> entry = Decode(use.Raw());
    if (entry) return entry;
    Log::Error("Store: the stored value of " + Quoted(key) + " is malformed; reading it as absent");
    return std::nullopt;
  }

  // Runs one change, committed to the file or, when the file cannot take it, kept in memory.
  // `apply` runs it on the current connection and returns SQLITE_DONE when it worked; `name`
  // names it in the log; `keys` are the keys it changes (none: it changes all keys).
  template <typename Apply>
  bool Change(const std::string& name, const std::vector<std::string_view>& keys, Apply apply) {
    if (!db) {
      Log::Error("Store: no store open; dropped the " + name);
      return false;
    }
    // Tried before the change runs, so once the file is back this change goes straight into it.
    if (!durable && Clock::now() - lastRetry >= kRetryInterval) Reconnect();
    int rc = apply();
    // In memory mode a success goes on to the bookkeeping below, which the later replay depends
    // on.
    if (rc == SQLITE_DONE && durable) return true;
    // Other errors do not mean the file is out of reach; they are reported below without leaving
    // it.
    if (rc != SQLITE_DONE && durable && StoreFile::IsAccessError(rc)) {
      // The file stopped taking writes: go on with what it holds, in memory.
      RunInMemory(db, true, StoreFile::ProblemOf(db, rc), sqlite3_errmsg(db));
      if (!db) return false;
      // Running `apply` twice works because it goes through the members of Impl, which RunInMemory
      // has just pointed at the memory copy.
      rc = apply();
    }
    if (rc != SQLITE_DONE) {
      Log::Error("Store: " + name + " failed: " + sqlite3_errmsg(db));
      return false;
    }
    // A clear makes the earlier key changes pointless. Writes that follow are added to the emptied
    // set, and the replay keeps that order: delete everything, then apply the keys.
    if (keys.empty()) {
      changed.clear();
      clearedAll = true;
    }
    for (std::string_view key : keys) changed.emplace(key);
    // Logged once for each spell in memory, not for each write.
    if (!writeNoticeLogged) {
      writeNoticeLogged = true;
      Log::Error("Store: the " + name + " is not kept (" + problem +
                 "); this session's changes live in memory until " + path + " can be written");
    }
    // True means that the change took effect for this session; Durable tells whether it is in the
    // file.
    return true;
  }

  static int Run(SqliteStatement& statement, std::string_view key, const StoreValue& value) {
    // Text is bound without a copy, so `key` and `value` must outlive the step. The guard clears
    // the bindings on return, before the caller's strings can go away.
    SqliteStatement::Use use = statement.Begin();
    use.BindText(1, key);
    use.BindInt(2, std::holds_alternative<std::int32_t>(value) ? kTypeInt
                   : std::holds_alternative<float>(value)      ? kTypeFloat
                                                               : kTypeString);
    if (const auto* i = std::get_if<std::int32_t>(&value)) use.BindInt(3, *i);
    // SQLite turns a NaN bound here into NULL, which Decode reads back as NaN for a Float row.
    if (const auto* f = std::get_if<float>(&value)) use.BindDouble(3, static_cast<double>(*f));
    if (const auto* t = std::get_if<std::string>(&value)) use.BindText(3, *t);
    return use.Step();
  }

  bool Write(std::string_view key, const StoreValue& value) {
    return Change(ChangeName("write of", key), {key}, [&] { return Run(upsert, key, value); });
  }

  bool WriteAll(const std::vector<StoreWrite>& writes) {
    // An empty list must stop here, since Change takes a list without keys to mean that all keys
    // changed.
    if (writes.empty()) return true;
    std::vector<std::string_view> keys;
    std::string names;
    for (const StoreWrite& w : writes) {
      keys.push_back(w.key);
      names += (names.empty() ? "" : ", ") + Quoted(w.key);
    }
    return Change("writes of " + names, keys, [&] {
      // The batch is applied as a whole or not at all, in memory mode too.
      int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return rc;
      for (const StoreWrite& w : writes) {
        rc = Run(upsert, w.key, w.value);
        if (rc != SQLITE_DONE) break;
      }
      if (rc == SQLITE_DONE) {
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Change looks for SQLITE_DONE, while a successful COMMIT gives SQLITE_OK, so the code is
        // translated.
        if (rc == SQLITE_OK) return SQLITE_DONE;
      }
      // Takes back the rows already written, so a second run after a move to memory does not start
      // from half a batch.
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return rc;
    });
  }

  // The file at `path`, waiting up to busyWait while another copy of the game holds it locked
  // (a copy starting at the same moment switches a new file to WAL).
  StoreFile::Result OpenWaiting() {
    const auto deadline = Clock::now() + busyWait;
    // With the default 10000 ms a try gets a timeout of 2000 ms; with a wait of 500 it gets 500. A
    // try may begin just before the deadline and run past it.
    const int timeoutMs = static_cast<int>(std::min<long long>(busyWait.count(), 2000));
    StoreFile::Result file = StoreFile::Open(path, timeoutMs);
    while (file.status == StoreFile::Status::Busy && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      file = StoreFile::Open(path, timeoutMs);
    }
    return file;
  }
};

SqliteStore::SqliteStore() : impl_(std::make_unique<Impl>()) {}
SqliteStore::~SqliteStore() {
  // Done while impl_ still exists, so Prefs stops handing out this store before Impl's destructor
  // makes its last save attempt and closes.
  Prefs::Unbind(this);
}

// True means the store runs on the file. False usually still leaves a working store in memory,
// which IsOpen confirms.
bool SqliteStore::Open(const std::string& path) {
  std::lock_guard lock(impl_->mutex);
  // Comes before the path is replaced, because closing may still write the previous session's
  // changes to the old path.
  impl_->CloseLocked();
  impl_->path = path;
  impl_->movedAside.clear();

  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // An error here is not reported on its own; opening the file then fails and gives the reason.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  StoreFile::Result file = impl_->OpenWaiting();
  if (file.status == StoreFile::Status::Bad) {
    std::string reason;
    impl_->movedAside = StoreFile::MoveAside(path, &reason);
    // The damaged file could not be moved, so it is left untouched and the session starts empty in
    // memory.
    if (impl_->movedAside.empty()) {
      impl_->RunInMemory(nullptr, false, "the file is damaged",
                         file.reason + "; and " + reason + ", so it stays where it is");
      return false;
    }
    Log::Error("Store: " + path + " is unusable (" + file.reason + "); moved it to " +
               impl_->movedAside + " and started from defaults");
    // The old file is out of the way, so this starts a new one. Its result passes through the same
    // checks below.
    file = impl_->OpenWaiting();
  }

  if (file.status == StoreFile::Status::Ready) {
    std::string reason = file.reason;
    // A Ready file can still carry a remark; it is logged and the file is used.
    if (!reason.empty()) Log::Error("Store: " + path + ": " + reason);
    // Adopt closes the connection if it fails, so there is nothing left to copy from and memory
    // starts empty.
    if (impl_->Adopt(file.db, &reason)) {
      impl_->durable = true;
      return true;
    }
    impl_->RunInMemory(nullptr, false, "disk error", reason);
    return false;
  }
  if (file.status == StoreFile::Status::ReadOnly) {
    impl_->RunInMemory(file.db, true, file.problem, file.reason);
    // RunInMemory copies from a source but does not own it, so the connection opened here is
    // closed here.
    sqlite3_close_v2(file.db);
    return false;
  }

  // An access problem: the file stays as it is and its values are read if they can be.
  std::string problem = file.problem;
  std::string reason = file.reason;
  if (file.status == StoreFile::Status::Busy) reason = "locked by another process: " + reason;
  StoreFile::Result read;
  // A busy or absent file is not opened for reading.
  if (file.status != StoreFile::Status::Busy && std::filesystem::exists(path, ec))
    read = StoreFile::OpenForReading(path);
  if (read.status == StoreFile::Status::Ready) {
    impl_->RunInMemory(read.db, true, problem, reason);
    sqlite3_close_v2(read.db);
  } else {
    impl_->RunInMemory(nullptr, false, problem, reason);
  }
  return false;
}

void SqliteStore::Close() {
  // Changes still held in memory get one last attempt at the file before it closes.
  std::lock_guard lock(impl_->mutex);
  impl_->CloseLocked();
  impl_->path.clear();
}

bool SqliteStore::IsOpen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->db != nullptr;
}

const std::string& SqliteStore::Path() const {
  return impl_->path;
}
const std::string& SqliteStore::MovedAsidePath() const {
  return impl_->movedAside;
}

bool SqliteStore::Durable() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->db && impl_->durable;
}

std::string SqliteStore::Problem() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->problem;
}

std::uint64_t SqliteStore::ProblemCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->problemCount;
}

// Takes effect at the next Open; the retries made from memory mode do not wait.
void SqliteStore::SetBusyWait(std::chrono::milliseconds wait) {
  std::lock_guard lock(impl_->mutex);
  impl_->busyWait = wait;
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t fallback) const {
  // Lookup takes the lock, so none is taken here. Types are not converted: a key stored as Float
  // gives the fallback.
  const std::optional<StoreEntry> entry = Lookup(key);
  return entry && entry->type == StoreType::Int ? std::get<std::int32_t>(entry->value) : fallback;
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
  const std::optional<StoreEntry> entry = Lookup(key);
  return entry && entry->type == StoreType::Float ? std::get<float>(entry->value) : fallback;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
  // Not const, so the string can be moved out rather than copied.
  std::optional<StoreEntry> entry = Lookup(key);
  if (entry && entry->type == StoreType::String)
    return std::move(std::get<std::string>(entry->value));
  return std::string(fallback);
}

bool SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->Write(key, StoreValue(value));
}

bool SqliteStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->Write(key, StoreValue(value));
}

bool SqliteStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->Write(key, StoreValue(std::string(value)));
}

bool SqliteStore::SetAll(const std::vector<StoreWrite>& writes) {
  std::lock_guard lock(impl_->mutex);
  return impl_->WriteAll(writes);
}

bool SqliteStore::HasKey(std::string_view key) const {
  // A malformed value counts as absent, just as it does for the getters.
  return Lookup(key).has_value();
}

bool SqliteStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  // Deleting a key that does not exist also succeeds, as the DELETE then finishes without touching
  // a row.
  return impl_->Change(ChangeName("delete of", key), {key}, [&] {
    SqliteStatement::Use use = impl_->remove.Begin();
    use.BindText(1, key);
    return use.Step();
  });
}

bool SqliteStore::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  // The empty key list tells Change that all keys are affected. The temporary guard lives until
  // Step has returned and then resets the statement.
  return impl_->Change("delete of all keys", {}, [&] { return impl_->removeAll.Begin().Step(); });
}

bool SqliteStore::Save() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) {
    Log::Error("Store: no store open; nothing saved");
    return false;
  }
  // This goes to the file at once, without the one-second spacing that Change keeps.
  if (!impl_->durable) {
    // A save point: the kept changes go to the file when it can take them.
    return impl_->Reconnect();
  }
  // Changes are already committed to the write-ahead log by now; the checkpoint copies them into
  // the database file itself.
  const int rc =
      sqlite3_wal_checkpoint_v2(impl_->db, "main", SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Log::Error(std::string("Store: save failed: ") + sqlite3_errmsg(impl_->db));
  return false;
}

std::optional<StoreEntry> SqliteStore::Lookup(std::string_view key) const {
  // Held for the whole read, because lookups share one select statement and its current row.
  std::lock_guard lock(impl_->mutex);
  return impl_->LookupLocked(key);
}

}  // namespace engine
