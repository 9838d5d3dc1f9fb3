#include "engine/store/StoreFile.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Codes that say the bytes of the file are wrong, as opposed to access problems.
bool IsContentError(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

StoreFile::Status StatusOf(int rc) {
  const int primary = rc & 0xff;
  if (IsContentError(rc)) return StoreFile::Status::Bad;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreFile::Status::Busy;
  return StoreFile::Status::Unavailable;
}

std::string Message(sqlite3* db, int rc) {
  return std::string(sqlite3_errstr(rc)) + " (" + (db ? sqlite3_errmsg(db) : "no connection") + ")";
}

// Runs a statement whose first row's first column is text; returns rc, fills `text`.
int QueryText(sqlite3* db, const char* sql, std::string* text) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* value = sqlite3_column_text(stmt, 0);
    *text = value ? reinterpret_cast<const char*>(value) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    text->clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Our table must have exactly the columns key, type, value; a file with other tables and
// no table of ours is someone else's database.
bool SchemaIsOurs(sqlite3* db, std::string* reason) {
  std::string count;
  int rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type='table'", &count);
  if (rc != SQLITE_OK) {
    *reason = "cannot read the schema: " + Message(db, rc);
    return false;
  }
  std::string columns;
  rc = QueryText(db, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')", &columns);
  if (rc != SQLITE_OK) {
    *reason = "cannot read the table layout: " + Message(db, rc);
    return false;
  }
  if (columns.empty()) {
    if (count == "0") return true;  // a new, empty database
    *reason = "the file holds other tables and no store table";
    return false;
  }
  if (columns != "key,type,value") {
    *reason = "the store table has the columns (" + columns + ")";
    return false;
  }
  return true;
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

StoreFile::Result Fail(sqlite3* db, StoreFile::Status status, std::string reason, int rc = 0) {
  std::string problem = rc != 0 && StoreFile::IsAccessError(rc) ? StoreFile::ProblemOf(db, rc) : "";
  sqlite3_close_v2(db);
  return StoreFile::Result{status, nullptr, std::move(reason), std::move(problem)};
}

// The checks every opened file gets before its values are trusted: readable, intact, ours.
// Empty when they pass; else the failed result (the connection is closed).
std::optional<StoreFile::Result> Check(sqlite3* db) {
  using Status = StoreFile::Status;
  // The first statement reads the header, so a file that is not a database fails here.
  std::string check;
  int rc = QueryText(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return Fail(db, StatusOf(rc), "cannot read: " + Message(db, rc), rc);
  if (check != "ok") return Fail(db, Status::Bad, "integrity check failed: " + check);
  std::string reason;
  if (!SchemaIsOurs(db, &reason)) return Fail(db, Status::Bad, reason);
  return std::nullopt;
}

StoreFile::Result OpenChecked(const std::string& path, int busyTimeoutMs) {
  using Status = StoreFile::Status;
  using Result = StoreFile::Result;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(
      path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return Fail(db, StatusOf(rc), "cannot open: " + Message(db, rc), rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);

  // Read-only checks first: a file that is not ours must be set aside exactly as it was.
  if (std::optional<Result> failed = Check(db)) return std::move(*failed);

  if (sqlite3_db_readonly(db, "main") == 1) {
    return Result{Status::ReadOnly, db, "the file is read-only", "read-only"};
  }
  std::string mode;
  rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK)
    return Fail(db, StatusOf(rc), "cannot switch to WAL: " + Message(db, rc), rc);

  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    return Fail(db, StatusOf(rc), "cannot prepare the file: " + Message(db, rc), rc);
  if (mode != "wal") {
    // Still a working store (rollback journal), but say so: commits are then slower.
    return Result{Status::Ready, db, "journal mode is " + mode + ", not wal", {}};
  }
  return Result{Status::Ready, db, {}, {}};
}

// SQLite deletes the -wal of a file it cannot read when it closes it; a second link keeps
// that WAL until the file is known to be good, so a bad file's WAL can be set aside with it.
std::string KeptWal(const std::string& path) {
  return path + "-wal.keep";
}

// "file:" URI of a path, with the characters URIs give a meaning escaped.
std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '%' || c == '?' || c == '#' || byte < 0x20 || byte >= 0x7f) {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

StoreFile::Result OpenReadOnly(const std::string& name, int extraFlags) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | extraFlags, nullptr);
  if (rc != SQLITE_OK) return Fail(db, StatusOf(rc), "cannot open: " + Message(db, rc), rc);
  sqlite3_extended_result_codes(db, 1);
  if (std::optional<StoreFile::Result> failed = Check(db)) return std::move(*failed);
  return StoreFile::Result{StoreFile::Status::Ready, db, {}, {}};
}

}  // namespace

bool StoreFile::IsAccessError(int rc) {
  switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

std::string StoreFile::ProblemOf(sqlite3* db, int rc) {
  const int error = db ? sqlite3_system_errno(db) : 0;
  if (error == ENOSPC || error == EDQUOT || (rc & 0xff) == SQLITE_FULL) return "disk full";
  if (error == EROFS || (rc & 0xff) == SQLITE_READONLY) return "read-only";
  if (error == EACCES || error == EPERM || (rc & 0xff) == SQLITE_PERM) return "no permission";
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return "in use by another copy";
  if ((rc & 0xff) == SQLITE_CANTOPEN) return "cannot open the file";
  return "disk error";
}

StoreFile::Result StoreFile::OpenForReading(const std::string& path) {
  Result plain = OpenReadOnly(path, 0);
  if (plain.status != Status::Unavailable) return plain;
  Result immutable = OpenReadOnly(FileUri(path) + "?immutable=1", SQLITE_OPEN_URI);
  if (immutable.status == Status::Ready) return immutable;
  return plain;
}

StoreFile::Result StoreFile::Open(const std::string& path, int busyTimeoutMs) {
  const std::string wal = path + "-wal";
  const std::string keep = KeptWal(path);
  ::unlink(keep.c_str());
  const bool kept = ::link(wal.c_str(), keep.c_str()) == 0;
  Result result = OpenChecked(path, busyTimeoutMs);
  if (kept && result.status != Status::Bad) {
    // A good file that could not be used must keep its WAL for the next try.
    if (::access(wal.c_str(), F_OK) != 0) ::rename(keep.c_str(), wal.c_str());
    ::unlink(keep.c_str());
  }
  return result;
}

StoreFile::Result StoreFile::OpenMemory(sqlite3* source) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return Fail(db, Status::Unavailable, "no memory store: " + Message(db, rc));
  if (source) {
    sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
    if (backup) {
      sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
    }
  }
  rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(db, Status::Unavailable, "no memory store: " + Message(db, rc));
  return Result{Status::Ready, db, {}, {}};
}

std::string StoreFile::MoveAside(const std::string& path, std::string* reason) {
  namespace fs = std::filesystem;
  const std::string base = path + ".corrupt-" + Stamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  fs::rename(path, target, ec);
  if (ec) {
    *reason = "cannot rename it: " + ec.message();
    return {};
  }
  // A stale -wal would be replayed into the fresh file: it goes with the file it belongs to.
  const std::string wal = path + "-wal";
  if (fs::exists(KeptWal(path), ec)) {
    fs::rename(KeptWal(path), target + "-wal", ec);
    fs::remove(wal, ec);
  } else if (fs::exists(wal, ec)) {
    fs::rename(wal, target + "-wal", ec);
    if (ec) fs::remove(wal, ec);
  }
  fs::remove(path + "-shm", ec);
  return target;
}

}  // namespace engine
