/*
 * Exercises the preferences store against a real database file in a test world's data directory.
 * Most checks write through one store, let it go out of scope and open a second on the same path,
 * so that what they read must have reached the disk. Others go round the store and look at the
 * file itself, with SQLite or as plain bytes. The transaction tests rely on scope: a pass that
 * ends without a commit must undo its writes.
 */
#include "platform/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "support/test_world.h"

namespace {

using platform::PreferencesError;
using platform::PreferencesStore;
using platform::PreferencesTransaction;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  // Declared after world because its initializer calls world.dataDir(), and members are
  // initialized in declaration order.
  std::filesystem::path file = world.dataDir() / PreferencesStore::FileName;
};

TEST_F(PreferencesStoreTest, ValuesSurviveReopeningTheFile) {
  // Quotes, an SQL statement, a newline and a two-byte UTF-8 letter, used as key and as value,
  // must come back as data and not run as SQL.
  const std::string awkward = "it's \"quoted\"; DROP TABLE preferences; --\n\xc3\xa9";
  {
    PreferencesStore store(file);
    store.Set("SaveDataResources", "{\"gold\":1}");
    store.Set(awkward, awkward);
    store.Set("SaveDataResources", "{\"gold\":2}");
    store.Set("Empty", "");
  }
  PreferencesStore store(file);
  EXPECT_EQ(store.Get("SaveDataResources"), "{\"gold\":2}");
  EXPECT_EQ(store.Get(awkward), awkward);
  EXPECT_EQ(store.Get("Empty"), "");
  EXPECT_TRUE(store.Has("Empty"));
  EXPECT_FALSE(store.Has("Missing"));
  EXPECT_EQ(store.Get("Missing"), std::nullopt);
  // Keys come back in byte order, not in the order of writing: 'E' and 'S' sort before the
  // lower-case 'i' of the awkward key.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Empty", "SaveDataResources", awkward}));
}

TEST_F(PreferencesStoreTest, DeletingRemovesOnlyTheKeysGiven) {
  PreferencesStore store(file);
  for (const char* key : {"a", "b", "c", "d"}) store.Set(key, key);
  store.Delete("a");
  // A key that is not there is passed over without an error, and the others in the list are still
  // deleted.
  store.DeleteAll({"b", "c", "never-there"});
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"d"});
}

TEST_F(PreferencesStoreTest, UsesWriteAheadLogging) {
  { PreferencesStore store(file); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // WAL mode is recorded in the database file, so a connection that never asked for it still
  // reports it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(PreferencesStoreTest, UncommittedTransactionLeavesTheOldValues) {
  PreferencesStore store(file);
  store.Set("kept", "old");
  store.Set("removed", "old");
  {
    PreferencesTransaction pass(store);
    store.Set("kept", "new");
    store.Set("added", "new");
    store.Delete("removed");
    EXPECT_EQ(store.Get("kept"), "new");  // visible inside the pass
  }
  // The pass ended without Commit, so its destructor must both restore the values and close the
  // transaction.
  EXPECT_FALSE(store.InTransaction());
  EXPECT_EQ(store.Get("kept"), "old");
  EXPECT_EQ(store.Get("removed"), "old");
  EXPECT_FALSE(store.Has("added"));
}

TEST_F(PreferencesStoreTest, CommittedTransactionIsKeptAfterReopening) {
  {
    PreferencesStore store(file);
    PreferencesTransaction pass(store);
    store.Set("a", "1");
    store.DeleteAll({"missing"});  // inside an open pass, joins it
    pass.Commit();
  }
  PreferencesStore store(file);
  EXPECT_EQ(store.Get("a"), "1");
}

TEST_F(PreferencesStoreTest, TransactionsDoNotNest) {
  PreferencesStore store(file);
  store.Begin();
  // The refused Begin leaves the first transaction open, which is why the Commit after it
  // succeeds.
  EXPECT_THROW(store.Begin(), PreferencesError);
  store.Commit();
  EXPECT_THROW(store.Commit(), PreferencesError);
}

TEST_F(PreferencesStoreTest, CorruptFileIsAnErrorAndIsLeftUntouched) {
  const std::string garbage = "this was never a database, but it may hold something the player wants back\n";
  { std::ofstream(file, std::ios::binary) << garbage; }
  try {
    PreferencesStore store(file);
    FAIL() << "a corrupt file was accepted";
  } catch (const PreferencesError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadAll(file), garbage);
  // Opening must fail before SQLite puts a log file beside the player's data.
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

TEST_F(PreferencesStoreTest, SharedStoreLivesInTheDataDirectory) {
  PreferencesStore::Shared().Set("k", "v");
  PreferencesStore::CloseShared();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(PreferencesStore::Shared().Get("k"), "v");
}

}  // namespace
