#include "platform/engine/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace engine {
namespace {

// Values of the type column.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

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
  const int type = sqlite3_column_int(row, 0);
  const int storage = sqlite3_column_type(row, 1);
  std::optional<StoreEntry> entry(std::in_place);
  if (type == kTypeInt && storage == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    entry->type = StoreType::Int;
    entry->value.emplace<std::int32_t>(static_cast<std::int32_t>(value));
  } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
    entry->type = StoreType::Float;
    entry->value.emplace<float>(static_cast<float>(sqlite3_column_double(row, 1)));
  } else if (type == kTypeFloat && storage == SQLITE_NULL) {
    entry->type = StoreType::Float;  // SQLite keeps a NaN as NULL
    entry->value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
  } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(row, 1));
    const int size = sqlite3_column_bytes(row, 1);
    entry->type = StoreType::String;
    entry->value.emplace<std::string>(bytes ? bytes : "", static_cast<size_t>(size));
  } else {
    return std::nullopt;
  }
  return entry;
}

}  // namespace

struct SqliteStore::Impl {
  mutable std::mutex mutex;
  sqlite3* db = nullptr;
  bool inMemory = false;
  std::string path;
  std::string movedAside;
  mutable SqliteStatement select;
  SqliteStatement upsert;
  SqliteStatement remove;
  SqliteStatement removeAll;

  ~Impl() { CloseLocked(); }

  void CloseLocked() {
    select.Finalize();
    upsert.Finalize();
    remove.Finalize();
    removeAll.Finalize();
    if (db) sqlite3_close_v2(db);  // the last connection checkpoints the WAL into the file
    db = nullptr;
    inMemory = false;
  }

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
      CloseLocked();
      return false;
    }
    return true;
  }

  // Keeps the session working when no file can be used; a copy of `source` when given.
  void FallBackToMemory(sqlite3* source) {
    StoreFile::Result memory = StoreFile::OpenMemory(source);
    std::string reason = memory.reason;
    if (memory.status == StoreFile::Status::Ready && Adopt(memory.db, &reason)) {
      inMemory = true;
      return;
    }
    Log::Error("Store: " + reason);
  }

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
    std::optional<StoreEntry> entry = Decode(use.Raw());
    if (entry) return entry;
    Log::Error("Store: the stored value of " + Quoted(key) + " is malformed; reading it as absent");
    return std::nullopt;
  }

  // Runs one committed change; `what` and `key` name it in the error line.
  template <typename Bind>
  bool Change(SqliteStatement& statement, const char* what, std::string_view key, Bind bind) {
    if (!db) {
      Log::Error(std::string("Store: no store open; dropped the ") + what + " " + Quoted(key));
      return false;
    }
    SqliteStatement::Use use = statement.Begin();
    bind(use);
    if (use.Step() == SQLITE_DONE) return true;
    Log::Error(std::string("Store: ") + what + " " + Quoted(key) +
               " failed: " + sqlite3_errmsg(db));
    return false;
  }

  bool Write(std::string_view key, int type,
             std::variant<std::int32_t, float, std::string_view> value) {
    return Change(upsert, "write of", key, [&](SqliteStatement::Use& use) {
      use.BindText(1, key);
      use.BindInt(2, type);
      if (const auto* i = std::get_if<std::int32_t>(&value)) use.BindInt(3, *i);
      if (const auto* f = std::get_if<float>(&value)) use.BindDouble(3, static_cast<double>(*f));
      if (const auto* t = std::get_if<std::string_view>(&value)) use.BindText(3, *t);
    });
  }
};

SqliteStore::SqliteStore() : impl_(std::make_unique<Impl>()) {}
SqliteStore::~SqliteStore() {
  Prefs::Unbind(this);
}

bool SqliteStore::Open(const std::string& path) {
  std::lock_guard lock(impl_->mutex);
  impl_->CloseLocked();
  impl_->path = path;
  impl_->movedAside.clear();

  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  StoreFile::Result file = StoreFile::Open(path);
  const bool unusableFile =
      file.status == StoreFile::Status::Bad ||
      (file.status == StoreFile::Status::Unavailable && std::filesystem::exists(path, ec));
  if (unusableFile) {
    std::string reason;
    impl_->movedAside = StoreFile::MoveAside(path, &reason);
    if (impl_->movedAside.empty()) {
      Log::Error("Store: " + path + " is unusable (" + file.reason + ") and " + reason +
                 "; using a store in memory for this session");
      impl_->FallBackToMemory(nullptr);
      return false;
    }
    Log::Error("Store: " + path + " is unusable (" + file.reason + "); moved it to " +
               impl_->movedAside + " and started from defaults");
    file = StoreFile::Open(path);
  }

  if (file.status == StoreFile::Status::ReadOnly) {
    // The player's values stay readable; this session's writes are kept in memory only.
    Log::Error("Store: " + path + " is read-only; changes of this session will not be kept");
    impl_->FallBackToMemory(file.db);
    sqlite3_close_v2(file.db);
    return false;
  }
  if (file.status == StoreFile::Status::Busy) {
    Log::Error("Store: " + path + " is locked by another process (" + file.reason +
               "); using a store in memory for this session");
    impl_->FallBackToMemory(nullptr);
    return false;
  }
  std::string reason = file.reason;
  if (file.status == StoreFile::Status::Ready) {
    if (!reason.empty()) Log::Error("Store: " + path + ": " + reason);
    if (impl_->Adopt(file.db, &reason)) return true;
  }
  Log::Error("Store: cannot use " + path + " (" + reason +
             "); using a store in memory for this session");
  impl_->FallBackToMemory(nullptr);
  return false;
}

void SqliteStore::Close() {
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

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const std::optional<StoreEntry> entry = Lookup(key);
  return entry && entry->type == StoreType::Int ? std::get<std::int32_t>(entry->value) : fallback;
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
  const std::optional<StoreEntry> entry = Lookup(key);
  return entry && entry->type == StoreType::Float ? std::get<float>(entry->value) : fallback;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<StoreEntry> entry = Lookup(key);
  if (entry && entry->type == StoreType::String)
    return std::move(std::get<std::string>(entry->value));
  return std::string(fallback);
}

bool SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->Write(key, kTypeInt, value);
}

bool SqliteStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->Write(key, kTypeFloat, value);
}

bool SqliteStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->Write(key, kTypeString, value);
}

bool SqliteStore::HasKey(std::string_view key) const {
  return Lookup(key).has_value();
}

bool SqliteStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  return impl_->Change(impl_->remove, "delete of", key,
                       [&](SqliteStatement::Use& use) { use.BindText(1, key); });
}

bool SqliteStore::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  return impl_->Change(impl_->removeAll, "delete of", "all keys", [](SqliteStatement::Use&) {});
}

bool SqliteStore::Save() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) {
    Log::Error("Store: no store open; nothing saved");
    return false;
  }
  if (impl_->inMemory) return true;
  const int rc =
      sqlite3_wal_checkpoint_v2(impl_->db, "main", SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Log::Error(std::string("Store: save failed: ") + sqlite3_errmsg(impl_->db));
  return false;
}

std::optional<StoreEntry> SqliteStore::Lookup(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->LookupLocked(key);
}

}  // namespace engine
