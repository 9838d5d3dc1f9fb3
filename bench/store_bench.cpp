// Committed writes and reads of the store on a file in the temporary folder.
//   BM_SetIntAgainstBareSqlite: the store's committed write against its floor, a bare SQLite
//   upsert of the same row (same schema, WAL, synchronous=NORMAL, a prepared statement in its
//   own transaction), in alternating rounds; prints the ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqliteStore.h"

namespace {

// Gives each benchmark its own database file in a fresh folder, so no rows carry over from one to
// the next.
class BenchStore {
 public:
  BenchStore() {
    // mkdtemp overwrites the XXXXXX in place, hence a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "hp-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    engine::Log::SetConsoleEnabled(false);
    store_.Open((folder_ / "prefs.sqlite").string());
    // Seeds key0 to key63 with their own numbers, so the key17 that BM_GetInt reads exists and the
    // table is not trivially small.
    for (int i = 0; i < 64; ++i) store_.SetInt("key" + std::to_string(i), i);
  }
  // The store is closed before its folder is deleted. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  ~BenchStore() {
    store_.Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  engine::SqliteStore& Store() { return store_; }

 private:
  std::filesystem::path folder_;
  engine::SqliteStore store_;
};

void BM_SetIntCommitted(benchmark::State& state) {
  BenchStore bench;
  std::int32_t value = 0;
  for (auto _ : state) {
    // The value grows with each write, so no write repeats what the row already holds.
    if (!bench.Store().SetInt("Coins", ++value)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SetIntCommitted)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
  BenchStore bench;
  std::int64_t sum = 0;
  for (auto _ : state) {
    sum += bench.Store().GetInt("key17", -1);
  }
  // Using the sum keeps the compiler from dropping the reads.
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetInt)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SaveAfter100Writes(benchmark::State& state) {
  BenchStore bench;
  std::int32_t value = 0;
  for (auto _ : state) {
    // The 100 writes are left out of the timing, so the figure covers Save alone. They touch 64
    // keys, and key0 to key35 are written twice.
    state.PauseTiming();
    for (int i = 0; i < 100; ++i) bench.Store().SetInt("key" + std::to_string(i % 64), ++value);
    state.ResumeTiming();
    if (!bench.Store().Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveAfter100Writes)->Repetitions(5)->ReportAggregatesOnly(true);

// What a program that keeps one integer in SQLite does, with nothing of the store around it.
class BareSqlite {
 public:
  explicit BareSqlite(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER "
                 "NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    // Prepared after the table is created, because SQLite compiles a statement against the
    // existing schema. The type column is fixed at 0.
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, 0, ?2)", -1,
                       &upsert_, nullptr);
  }
  ~BareSqlite() {
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  // With no open transaction, each step commits by itself. SQLITE_STATIC means SQLite does not
  // copy the key, so it must stay valid while the statement uses it.
  bool Put(const char* key, int value) {
    sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    // A stepped statement must be reset before it can be bound again, so the result is saved
    // first.
    sqlite3_reset(upsert_);
    return ok;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

void BM_SetIntAgainstBareSqlite(benchmark::State& state) {
  constexpr int kRound = 200;
  BenchStore bench;
  std::string folder = (std::filesystem::temp_directory_path() / "hp-bare-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  std::vector<double> storeUs, bareUs;
  {
    // This scope closes the bare database before its folder is removed below.
    BareSqlite bare(folder + "/bare.sqlite");
    std::int32_t value = 0;
    for (auto _ : state) {
      const double store =
          bench::MicrosecondsPer(kRound, [&] { bench.Store().SetInt("Coins", ++value); });
      const double floor = bench::MicrosecondsPer(kRound, [&] { bare.Put("Coins", ++value); });
      storeUs.push_back(store);
      bareUs.push_back(floor);
      // Only the store's figure becomes the benchmark's time. SetIterationTime takes seconds, so
      // 12 us is passed as 0.000012.
      state.SetIterationTime(store * 1e-6);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  // Medians keep a few slow rounds from shifting the ratio.
  const double store = bench::Median(storeUs), floor = bench::Median(bareUs);
  state.counters["store_us"] = store;
  state.counters["sqlite_us"] = floor;
  state.counters["ratio"] = floor > 0 ? store / floor : 0;
  std::printf("committed write %.2f us, bare SQLite upsert %.2f us: %.2fx\n", store, floor,
              floor > 0 ? store / floor : 0);
}
BENCHMARK(BM_SetIntAgainstBareSqlite)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
