/*
 * Forwards preference calls to the one store bound for the process. Bind sets it, and a store
 * takes itself out through Unbind when it is destroyed. With no store bound, reads quietly give
 * the fallback, while writes and deletes fail with a log line.
 */
#include "platform/engine/Prefs.h"

#include <atomic>

#include "platform/engine/Log.h"

namespace engine {
namespace {

std::atomic<SqliteStore*>& Slot() {
  static std::atomic<SqliteStore*> slot{nullptr};
  return slot;
}

SqliteStore* StoreFor(std::string_view key, const char* what) {
  SqliteStore* store = Slot().load();
  // A null `what` keeps the missing store silent. Otherwise the log names the loss, as in: dropped
  // the write of "Coins".
  if (!store && what) {
    Log::Error(std::string("Prefs: no store bound; dropped the ") + what + " \"" +
               std::string(key) + "\"");
  }
  return store;
}

}  // namespace

void Prefs::Bind(SqliteStore* store) {
  Slot().store(store);
}
SqliteStore* Prefs::Bound() {
  return Slot().load();
}

void Prefs::Unbind(SqliteStore* store) {
  // Clears the slot only if it still holds this store, so destroying an old store leaves a newer
  // one bound. A mismatch merely overwrites the local parameter.
  Slot().compare_exchange_strong(store, nullptr);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t fallback) {
  // The pointer is loaded once and then used, so a Bind or Unbind in between cannot turn it null
  // after the test.
  SqliteStore* store = Bound();
  return store ? store->GetInt(key, fallback) : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
  SqliteStore* store = Bound();
  return store ? store->GetFloat(key, fallback) : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  SqliteStore* store = Bound();
  return store ? store->GetString(key, fallback) : std::string(fallback);
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) {
  SqliteStore* store = StoreFor(key, "write of");
  return store && store->SetInt(key, value);
}

bool Prefs::SetFloat(std::string_view key, float value) {
  SqliteStore* store = StoreFor(key, "write of");
  return store && store->SetFloat(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  SqliteStore* store = StoreFor(key, "write of");
  return store && store->SetString(key, value);
}

bool Prefs::SetAll(const std::vector<StoreWrite>& writes) {
  // The log names just the first key of the batch, or an empty one when the batch is empty.
  SqliteStore* store = StoreFor(writes.empty() ? "" : writes.front().key, "writes with");
  return store && store->SetAll(writes);
}

bool Prefs::HasKey(std::string_view key) {
  SqliteStore* store = Bound();
  return store && store->HasKey(key);
}

bool Prefs::DeleteKey(std::string_view key) {
  SqliteStore* store = StoreFor(key, "delete of");
  return store && store->DeleteKey(key);
}

bool Prefs::DeleteAll() {
  SqliteStore* store = StoreFor("all keys", "delete of");
  return store && store->DeleteAll();
}

bool Prefs::Save() {
  SqliteStore* store = Bound();
  if (!store) Log::Error("Prefs: no store bound; nothing saved");
  return store && store->Save();
}

bool Prefs::Durable() {
  // False both when no store is bound and when the bound one is running in memory.
  SqliteStore* store = Bound();
  return store && store->Durable();
}

std::optional<StoreEntry> Prefs::Lookup(std::string_view key) {
  SqliteStore* store = Bound();
  return store ? store->Lookup(key) : std::nullopt;
}

}  // namespace engine
