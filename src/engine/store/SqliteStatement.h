#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine {

// A prepared statement kept for the life of a connection. Use() hands out a guard that resets
// the statement and clears its bindings when it goes out of scope, so a cached statement
// never holds a read transaction open between calls.
class SqliteStatement {
 public:
  class Use {
   public:
    explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Use() {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    void BindText(int index, std::string_view text) {
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void BindInt(int index, sqlite3_int64 value) { sqlite3_bind_int64(stmt_, index, value); }
    void BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* Raw() const { return stmt_; }

   private:
    sqlite3_stmt* stmt_;
  };

  SqliteStatement() = default;
  ~SqliteStatement() { Finalize(); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Returns the SQLite result code of the prepare.
  int Prepare(sqlite3* db, const char* sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  Use Begin() { return Use(stmt_); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
