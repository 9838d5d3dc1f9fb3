/*
 * Runs the key-value store against real SQLite files in a scratch folder. The persistence tests
 * write through one SqliteStore and read through another that opens the same path later, so the
 * values must come from disk. Other tests damage, lock or block the file before Open, then check
 * what Open returns and what is left on disk, with plain sqlite3 calls to build files, hold locks
 * or look beneath the store. Log checks take the capture's next sequence number first and count
 * matching errors from there on. The last tests cover binding a store to Prefs and choosing the
 * data folder from the environment.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Store.h"

namespace engine {
namespace {

using testing::CapturedErrorsWith;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  std::string StorePath() const { return folder_.File("prefs.sqlite"); }

  // GoogleTest builds a new fixture object for each test, so no prefs.sqlite carries over from one
  // test to the next.
  ScratchFolder folder_;
};

struct Case {
  std::string key;
  StoreEntry entry;
};

// Plain == on the variants is too strict and too loose for floats: NaN differs from itself, while
// -0.0f equals 0.0f. Floats are therefore compared by their bits, and one NaN matches another
// whatever its payload.
bool SameValue(const StoreValue& a, const StoreValue& b) {
  // Must come first: once the alternatives agree, std::get<float>(b) below cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // For example -0.0f is 0x80000000 and 0.0f is 0x00000000, so a sign lost in storage is caught
    // here.
    return std::isnan(*fa) ? std::isnan(fb)
                           : std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
  }
  return a == b;
}

std::vector<Case> RoundTripCases() {
  using L = std::numeric_limits<float>;
  // All cases go into one store, so their keys must differ or a later case would overwrite an
  // earlier one. Strings with a nul inside need their length spelled out (3 for a, nul, b; 7 for
  // the key), as the constructor would otherwise stop at the nul.
  return {
      {"int zero", {StoreType::Int, std::int32_t{0}}},
      {"int min", {StoreType::Int, std::numeric_limits<std::int32_t>::min()}},
      {"int max", {StoreType::Int, std::numeric_limits<std::int32_t>::max()}},
      {"int minus one", {StoreType::Int, std::int32_t{-1}}},
      {"float half", {StoreType::Float, 0.5f}},
      {"float third", {StoreType::Float, 1.0f / 3.0f}},
      {"float minus zero", {StoreType::Float, -0.0f}},
      {"float max", {StoreType::Float, L::max()}},
      {"float lowest", {StoreType::Float, L::lowest()}},
      {"float denormal", {StoreType::Float, L::denorm_min()}},
      {"float inf", {StoreType::Float, L::infinity()}},
      {"float minus inf", {StoreType::Float, -L::infinity()}},
      {"float nan", {StoreType::Float, L::quiet_NaN()}},
      {"string empty", {StoreType::String, std::string()}},
      {"string utf8", {StoreType::String, std::string("Grüße, 駐車 \xF0\x9F\x9A\x9A")}},
      {"string with nul", {StoreType::String, std::string("a\0b", 3)}},
      {"string sql", {StoreType::String, std::string("'); DROP TABLE prefs; --")}},
      {"string long", {StoreType::String, std::string(200000, 'x')}},
      {"", {StoreType::String, std::string("empty key")}},
      {std::string("key\0nul", 7), {StoreType::Int, std::int32_t{7}}},
      {"Vehicle1", {StoreType::String, std::string("true")}},
  };
}

// The entry's type picks the setter and std::get then demands the matching alternative, so a case
// whose type and value disagree throws instead of storing something else.
bool Set(SqliteStore& store, const Case& c) {
  switch (c.entry.type) {
    case StoreType::Int:
      return store.SetInt(c.key, std::get<std::int32_t>(c.entry.value));
    case StoreType::Float:
      return store.SetFloat(c.key, std::get<float>(c.entry.value));
    case StoreType::String:
      return store.SetString(c.key, std::get<std::string>(c.entry.value));
  }
  // Reached only for a type outside the three enumerators; false then fails the caller's
  // assertion.
  return false;
}

TEST_F(StoreTest, EveryTypeRoundTripsExactlyThroughAReopen) {
  const std::vector<Case> cases = RoundTripCases();
  {
    // The inner scope destroys this store before the next one opens, so nothing can be answered
    // from its memory.
    SqliteStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    for (const Case& c : cases) ASSERT_TRUE(Set(store, c)) << c.key;
  }
  SqliteStore store;
  ASSERT_TRUE(store.Open(StorePath()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::optional<StoreEntry> entry = store.Lookup(c.key);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->type, c.entry.type);
    EXPECT_TRUE(SameValue(entry->value, c.entry.value));
    EXPECT_TRUE(store.HasKey(c.key));
    // The defaults passed here (12345, 9.0f, "default") are not among the stored values, so a
    // getter that fell back to its default would be noticed.
    switch (c.entry.type) {
      case StoreType::Int:
        EXPECT_EQ(store.GetInt(c.key, 12345), std::get<std::int32_t>(c.entry.value));
        break;
      case StoreType::Float:
        EXPECT_TRUE(SameValue(store.GetFloat(c.key, 9.0f), c.entry.value));
        break;
      case StoreType::String:
        EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.entry.value));
        break;
    }
  }
}

TEST_F(StoreTest, AbsentKeysGiveTheCallersDefault) {
  SqliteStore store;
  ASSERT_TRUE(store.Open(StorePath()));
  ASSERT_TRUE(store.SetInt("present", 1));
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_FALSE(store.Lookup("absent").has_value());
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", -7), -7);
  EXPECT_EQ(store.GetFloat("absent"), 0.0f);
  EXPECT_EQ(store.GetFloat("absent", 1.0f), 1.0f);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetString("absent", "yes"), "yes");
  EXPECT_FALSE(store.HasKey("Present")) << "keys are case-sensitive";
}

TEST_F(StoreTest, ReadingWithTheWrongTypeGivesTheDefaultAndKeepsTheValue) {
  SqliteStore store;
  ASSERT_TRUE(store.Open(StorePath()));
  ASSERT_TRUE(store.SetFloat("MusicVol", 0.25f));
  ASSERT_TRUE(store.SetInt("Coins", 40));
  ASSERT_TRUE(store.SetString("Policy", "yes"));

  EXPECT_EQ(store.GetInt("MusicVol", 3), 3);
  EXPECT_EQ(store.GetString("MusicVol", "d"), "d");
  EXPECT_EQ(store.GetFloat("Coins", 2.0f), 2.0f);
  EXPECT_EQ(store.GetString("Coins", "d"), "d");
  EXPECT_EQ(store.GetInt("Policy", 5), 5);
  EXPECT_EQ(store.GetFloat("Policy", 6.0f), 6.0f);
  EXPECT_TRUE(store.HasKey("MusicVol"));
  EXPECT_EQ(store.GetFloat("MusicVol"), 0.25f) << "a wrong-type read must not change the key";

  // A write of another type replaces the key's value and type.
  ASSERT_TRUE(store.SetString("Coins", "many"));
  // The default comes back, not the earlier 40: the key holds one value, and the string took the
  // integer's place.
  EXPECT_EQ(store.GetInt("Coins", -1), -1);
  EXPECT_EQ(store.Lookup("Coins")->type, StoreType::String);
  EXPECT_EQ(store.GetString("Coins"), "many");
}

TEST_F(StoreTest, DeletesAreCommittedToo) {
  {
    SqliteStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetInt("b", 2));
    ASSERT_TRUE(store.DeleteKey("a"));
    // Deleting a key that was never stored counts as success.
    ASSERT_TRUE(store.DeleteKey("never there"));
  }
  {
    SqliteStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    // The key b was just read as 2 from the file, so its absence at the next open is the work of
    // this call. There is no explicit Save in between.
    ASSERT_TRUE(store.DeleteAll());
  }
  SqliteStore store;
  ASSERT_TRUE(store.Open(StorePath()));
  EXPECT_FALSE(store.HasKey("b"));
}

// Save() must put every committed write into the main file itself (not only the WAL).
TEST_F(StoreTest, SaveCheckpointsIntoTheMainFile) {
  // This store stays open during both looks at the file, because SQLite normally checkpoints the
  // WAL when the last connection closes, which would hide what Save does.
  SqliteStore store;
  ASSERT_TRUE(store.Open(StorePath()));
  ASSERT_TRUE(store.SetInt("Coins", 77));

  // immutable=1 reads the main file alone, ignoring the WAL.
  auto mainFileHas = [&](const char* key) {
    const std::string uri = "file:" + StorePath() + "?immutable=1";
    // Each call opens its own connection, so the second look cannot be answered from pages cached
    // by the first.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    // If the statement cannot be prepared, for example because the main file has no prefs table
    // yet, found stays false and stmt stays null, which sqlite3_finalize accepts.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
      found = sqlite3_step(stmt) == SQLITE_ROW;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
  };
  // Without this check the test would also pass if writes went straight to the main file and Save
  // did nothing.
  EXPECT_FALSE(mainFileHas("Coins")) << "expected the write to sit in the WAL before Save";
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(mainFileHas("Coins"));
}

struct BadFile {
  const char* name;
  void (*make)(const std::string& path);
};

// GoogleTest finds this overload by argument lookup and shows the case's name; otherwise it would
// print the struct's raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

// The bytes follow a fixed formula, so every run gets the same file. It starts with 0 and 138
// (7919 % 251), not with the text that opens an SQLite database.
void MakeGarbage(const std::string& path) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
  WriteFile(path, bytes);
}

// Uses sqlite3 directly, so the file gets just the schema in sql and none of the store's own
// tables. Opening creates the file if it is missing.
void Exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A well-formed database that simply has no prefs table.
void MakeForeignDatabase(const std::string& path) {
  Exec(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

// The table name is right but the columns are k and v, where the store's table has a column named
// key. The Coins row lets the test see that nothing is taken over from such a file.
void MakeWrongColumns(const std::string& path) {
  Exec(path, "CREATE TABLE prefs(k TEXT PRIMARY KEY, v); INSERT INTO prefs VALUES('Coins', 5);");
}

// A real store whose later pages are cut off.
void MakeTruncatedStore(const std::string& path) {
  {
    SqliteStore store;
    store.Open(path);
    for (int i = 0; i < 2000; ++i)
      store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    // Moves the rows into the main file, so the size halved below includes them. The values alone
    // are 2000 * 100 = 200000 bytes, so the cut removes many pages while the header at the front
    // survives.
    store.Save();
  }
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

class BadStoreFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStoreFileTest, IsMovedAsideLoggedAndTheStoreStartsFresh) {
  GetParam().make(StorePath());
  // Read before Open, since afterwards this path holds the fresh file.
  const std::string badBytes = ReadFile(StorePath());
  const std::uint64_t seq = Log::Capture().NextSeq();

  SqliteStore store;
  ASSERT_TRUE(store.Open(StorePath()));

  EXPECT_EQ(CapturedErrorsWith(seq, StorePath()), 1);
  ASSERT_FALSE(store.MovedAsidePath().empty());
  EXPECT_NE(store.MovedAsidePath().find(StorePath() + ".corrupt-"), std::string::npos);
  EXPECT_TRUE(ReadFile(store.MovedAsidePath()) == badBytes)
      << "the bad file must be kept as it was";

  // Coins is in the "columns" file and key1 in the "truncated" one, so these checks show that no
  // old content reached the fresh store.
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_FALSE(store.HasKey("key1"));
  EXPECT_EQ(store.GetInt("Coins", 3), 3);
  ASSERT_TRUE(store.SetInt("Coins", 9));
  store.Close();

  SqliteStore reopened;
  ASSERT_TRUE(reopened.Open(StorePath()));
  EXPECT_TRUE(reopened.MovedAsidePath().empty()) << "the fresh file must be good";
  EXPECT_EQ(reopened.GetInt("Coins"), 9);
}

// The lambda makes the case name the end of the test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadStoreFileTest,
                         ::testing::Values(BadFile{"garbage", MakeGarbage},
                                           BadFile{"foreign", MakeForeignDatabase},
                                           BadFile{"columns", MakeWrongColumns},
                                           BadFile{"truncated", MakeTruncatedStore}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stale WAL of the bad file must not be replayed into the fresh one.
TEST_F(StoreTest, BadFilesWalGoesAsideWithIt) {
  MakeGarbage(StorePath());
  WriteFile(StorePath() + "-wal", "not a wal either");
  SqliteStore store;
  ASSERT_TRUE(store.Open(StorePath()));
  // SQLite looks for a WAL under the database's name plus "-wal", so the moved pair must keep
  // matching names.
  EXPECT_EQ(ReadFile(store.MovedAsidePath() + "-wal"), "not a wal either");
  ASSERT_TRUE(store.SetInt("k", 1));
  EXPECT_EQ(store.GetInt("k"), 1);
}

TEST_F(StoreTest, OpenCreatesMissingFolders) {
  SqliteStore store;
  ASSERT_TRUE(store.Open(folder_.File("a/b/prefs.sqlite")));
  ASSERT_TRUE(store.SetInt("k", 1));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("a/b/prefs.sqlite")));
}

// When no file can be used the session still works, from memory, and says so.
TEST_F(StoreTest, UnusableLocationFallsBackToMemory) {
  // A regular file stands where the parent folder should be, so creating the store fails whatever
  // the user's rights, even for root.
  WriteFile(folder_.File("blocker"), "a file where a folder should be");
  const std::uint64_t seq = Log::Capture().NextSeq();
  SqliteStore store;
  EXPECT_FALSE(store.Open(folder_.File("blocker/prefs.sqlite")));
  EXPECT_GE(CapturedErrorsWith(seq, "memory"), 1);
  EXPECT_EQ(ReadFile(folder_.File("blocker")), "a file where a folder should be");
  ASSERT_TRUE(store.SetInt("k", 4));
  EXPECT_EQ(store.GetInt("k"), 4);
}

// A file another process holds locked is good data: it must stay where it is.
TEST_F(StoreTest, LockedFileIsLeftInPlace) {
  {
    SqliteStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    ASSERT_TRUE(store.SetInt("Coins", 12));
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &holder), SQLITE_OK);
  // With locking_mode=EXCLUSIVE the connection keeps its lock after the transaction ends, so the
  // file is freed by the sqlite3_close further down, not by the COMMIT alone.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  const std::uint64_t seq = Log::Capture().NextSeq();
  SqliteStore store;
  // Set before Open so that it applies to the attempt on the locked file. The holder does not let
  // go meanwhile, so a longer wait would only slow the test.
  store.SetBusyWait(std::chrono::milliseconds(100));
  EXPECT_FALSE(store.Open(StorePath()));
  EXPECT_TRUE(store.MovedAsidePath().empty());
  EXPECT_EQ(CapturedErrorsWith(seq, "locked"), 1);
  EXPECT_TRUE(store.SetInt("Coins", 1)) << "the session goes on in memory";
  EXPECT_TRUE(store.SetInt("Fresh", 3));
  EXPECT_FALSE(store.Save()) << "still locked";

  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // Once the file is free the session's changes are written, except over values it could
  // not read: those are the player's stored progress.
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.Durable());
  store.Close();

  SqliteStore reopened;
  ASSERT_TRUE(reopened.Open(StorePath()));
  // The file held 12 and the session, unable to read it, wrote 1: the stored 12 wins. Fresh had no
  // stored value, so the session's 3 is added.
  EXPECT_EQ(reopened.GetInt("Coins"), 12);
  EXPECT_EQ(reopened.GetInt("Fresh"), 3);
}

TEST_F(StoreTest, ClosedStoreGivesDefaultsAndRefusesWrites) {
  SqliteStore store;
  const std::uint64_t seq = Log::Capture().NextSeq();
  EXPECT_EQ(store.GetInt("k", 5), 5);
  EXPECT_FALSE(store.SetInt("k", 1));
  // The count spans the read and the write above, so the two calls together log the key once.
  EXPECT_EQ(CapturedErrorsWith(seq, "\"k\""), 1);
}

TEST_F(StoreTest, PrefsDelegateToTheBoundStoreAndDropWritesWhenUnbound) {
  SqliteStore store;
  ASSERT_TRUE(store.Open(StorePath()));
  Prefs::Bind(&store);
  EXPECT_TRUE(Prefs::SetInt("Coins", 10));
  EXPECT_TRUE(Prefs::SetFloat("SfxVol", 0.5f));
  EXPECT_TRUE(Prefs::SetString("Policy", "yes"));
  // Read from the store itself, which shows that the Prefs write arrived there.
  EXPECT_EQ(store.GetInt("Coins"), 10);
  EXPECT_EQ(Prefs::GetFloat("SfxVol", 1.0f), 0.5f);
  EXPECT_EQ(Prefs::Lookup("Policy")->type, StoreType::String);
  EXPECT_TRUE(Prefs::Save());

  Prefs::Bind(nullptr);
  const std::uint64_t seq = Log::Capture().NextSeq();
  EXPECT_EQ(Prefs::GetInt("Coins", -1), -1);
  EXPECT_EQ(Prefs::GetString("Policy", "no"), "no");
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  EXPECT_FALSE(Prefs::Lookup("Coins").has_value());
  EXPECT_FALSE(Prefs::SetInt("Coins", 99));
  // Four calls since seq used this key, three reads and one write, yet a single error names it.
  EXPECT_EQ(CapturedErrorsWith(seq, "\"Coins\""), 1);
  EXPECT_EQ(store.GetInt("Coins"), 10);

  {
    // Destroyed while still bound; its end must clear the binding, or Prefs would keep a dangling
    // pointer.
    SqliteStore temporary;
    Prefs::Bind(&temporary);
  }
  EXPECT_EQ(Prefs::Bound(), nullptr) << "a destroyed store must not stay bound";
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const std::string& value) {
    // Only the first Set of a name records the old value. The test below sets HOME three times,
    // and a later save would restore one of its own values, such as "relative/home".
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  // An empty optional means the variable did not exist and must be unset again, which differs from
  // existing with an empty value.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolderTest, FollowsXdgDataHomeHomeAndTheOverride) {
  ScratchFolder folder;
  // Declared after the folder, so it is destroyed first and the old environment is back before the
  // folder goes.
  ScopedEnv env;
  env.Set("HOME", (folder.Path() / "home").string());
  env.Set("XDG_DATA_HOME", (folder.Path() / "xdg").string());
  EXPECT_EQ(DataFolder::Default(), folder.Path() / "xdg" / "haulpark");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "xdg" / "haulpark"));

  for (const char* ignored : {"", "relative/path"}) {
    env.Set("XDG_DATA_HOME", ignored);
    EXPECT_EQ(DataFolder::Default(), folder.Path() / "home" / ".local" / "share" / "haulpark");
  }
  // A relative HOME is as invalid: the account's own home folder is used instead.
  env.Set("HOME", "relative/home");
  // XDG_DATA_HOME still holds "relative/path" from the loop's last pass, so both variables are
  // unusable here.
  EXPECT_TRUE(DataFolder::Default().is_absolute()) << DataFolder::Default();
  // A relative path would have been created under the working directory of the test run.
  EXPECT_FALSE(std::filesystem::exists("relative/home"));
  env.Set("HOME", (folder.Path() / "home").string());
  EXPECT_TRUE(
      std::filesystem::is_directory(folder.Path() / "home" / ".local" / "share" / "haulpark"));

  // An explicit folder is used as given, with no "haulpark" added, and is created; an empty one
  // means the default.
  EXPECT_EQ(DataFolder::Resolve((folder.Path() / "run1").string()), folder.Path() / "run1");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "run1"));
  EXPECT_EQ(DataFolder::Resolve(""), folder.Path() / "home" / ".local" / "share" / "haulpark");
}

}  // namespace
}  // namespace engine
