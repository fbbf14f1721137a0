/*
 * Damages a preferences store in several ways, opens it through PreferencesRecovery and checks
 * that a usable store comes back. A damaged file is moved aside under a new name and its readable
 * records are carried over; a folder that cannot be written gives a store in memory, which
 * TryToPersist can later move to the file. In both cases TakeNotice hands out a message for the
 * player. The last test watches the size of SQLite's write-ahead log.
 */
#include "platform/preferences_recovery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "platform/preferences_store.h"
#include "support/test_world.h"

namespace {

using platform::PreferencesRecovery;
using platform::PreferencesStore;

constexpr int kRecords = 40;

// A store as a device leaves it: many records, each larger than a page would hold several of.
void WriteRecords(const std::filesystem::path& file) {
  PreferencesStore store(file);
  platform::PreferencesTransaction transaction(store);
  // Each value is one letter repeated 600 times, 'b' for record 27 since 27 % 26 is 1. The 40
  // values come to 24000 bytes, so the file spans several pages and losing one leaves others.
  for (int i = 0; i < kRecords; ++i) store.Set("Record" + std::to_string(i), std::string(600, 'a' + i % 26));
  transaction.Commit();
}

void Overwrite(const std::filesystem::path& file, std::streamoff at, const std::string& bytes) {
  // Opened for reading as well as writing, because writing alone would empty the file first.
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::filesystem::path> SetAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  // Counts only the moved store itself; the -wal and -shm files that SQLite keeps beside a
  // database may have been moved with it.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (const auto name = entry.path().filename().string();
        name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  return found;
}

struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> damage;
  bool someRecordsRead;  // whether records of the old store reach the fresh one
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  testing_support::TestWorld world;
  std::filesystem::path file = world.dataDir() / PreferencesStore::FileName;
};

TEST_P(DamagedStoreTest, IsMovedAsideAndWhatStillReadsIsCarriedIntoAFreshStore) {
  const auto& c = GetParam();
  WriteRecords(file);
  c.damage(file);

  auto store = PreferencesRecovery::Open(file);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->InMemoryOnly()) << c.name;
  const auto aside = SetAside(world.dataDir());
  ASSERT_FALSE(aside.empty()) << c.name;
  const auto rows = store->Rows();
  // Where this is false the number of rows is left open, not required to be zero.
  if (c.someRecordsRead) {
    EXPECT_GT(rows.size(), 0u) << c.name;
  }
  // A carried record must be whole: a value cut short by the damage would not have 600 bytes.
  for (const auto& [key, value] : rows) EXPECT_EQ(value.size(), 600u) << key;
  // The fresh store takes writes, and the player is told where the old file went.
  store->Set("after", "1");
  EXPECT_EQ(store->Get("after"), "1");
  const auto notice = PreferencesRecovery::TakeNotice();
  ASSERT_TRUE(notice) << c.name;
  EXPECT_NE(notice->find(aside.front().filename().string()), std::string::npos) << *notice;
  EXPECT_FALSE(PreferencesRecovery::TakeNotice()) << "told once";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"Truncated", [](const auto& f) { std::filesystem::resize_file(f, 3000); }, false},
        DamageCase{"RandomBytes",
                   [](const auto& f) {
                     // The fixed seed gives the same 20480 bytes on every run, so a failure can be
                     // repeated.
                     std::mt19937 random(7);
                     std::string bytes(20480, '\0');
                     for (char& b : bytes) b = static_cast<char>(random());
                     std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
                   },
                   false},
        // The last page: the records on the pages before it still read.
        DamageCase{"DamagedPage",
                   [](const auto& f) {
                     // Starts 8 bytes into the last 4096-byte page. With a file of 40960 bytes
                     // that is 36872, and the 1200 bytes end at 38072, inside the same page.
                     const auto size = static_cast<std::streamoff>(std::filesystem::file_size(f));
                     Overwrite(f, size - 4096 + 8, std::string(1200, '\xde'));
                   },
                   true},
        DamageCase{"DirectoryInItsPlace",
                   [](const auto& f) {
                     // The file has to go first, since a directory cannot be created over it.
                     std::filesystem::remove(f);
                     std::filesystem::create_directory(f);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// A data folder that cannot be written: here a file stands where the folder should be.
TEST(UnwritableStoreFolder, PlaysOnInMemoryAndMovesToTheFileOnceItCanBeWritten) {
  testing_support::TestWorld world;
  const auto folder = world.dataDir() / "blocked";
  { std::ofstream(folder) << "not a folder"; }
  const auto file = folder / PreferencesStore::FileName;

  auto store = PreferencesRecovery::Open(file);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->InMemoryOnly());
  const auto notice = PreferencesRecovery::TakeNotice();
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->find("Progress cannot be saved: the data folder cannot be written"), std::string::npos)
      << *notice;
  store->Set("gold", "300");
  // The folder is still blocked, so the attempt fails and the store has to stay in memory with its
  // data.
  EXPECT_FALSE(PreferencesRecovery::TryToPersist(*store));
  EXPECT_TRUE(store->InMemoryOnly());

  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(PreferencesRecovery::TryToPersist(*store));
  EXPECT_FALSE(store->InMemoryOnly());
  // Written after the move, while "gold" was set before it: finding both below shows that the old
  // contents were carried over and that later writes go to the file.
  store->Set("gems", "5");
  // Closes the store, so the values read next come from disk.
  store.reset();
  PreferencesStore reopened(file);
  EXPECT_EQ(reopened.Get("gold"), "300");
  EXPECT_EQ(reopened.Get("gems"), "5");
}

TEST(StoreLog, IsGivenBackToTheDiskAfterEveryPass) {
  testing_support::TestWorld world;
  const auto file = world.dataDir() / PreferencesStore::FileName;
  PreferencesStore store(file);
  for (int pass = 0; pass < 3; ++pass) {
    platform::PreferencesTransaction transaction(store);
    for (int i = 0; i < 20; ++i) store.Set("Record" + std::to_string(i), std::string(1000, 'p'));
    transaction.Commit();
    // The store is still open here, so the log has not been cleared by closing it. file_size
    // throws when the file is missing, so the log must exist and be empty after each of the three
    // commits of about 20000 bytes.
    EXPECT_EQ(std::filesystem::file_size(file.string() + "-wal"), 0u) << pass;
  }
}

}  // namespace
