/*
 * Checks the tools the kill soak relies on, without starting the game: finding unreadable records,
 * reading GoldEarned, and copying a store that is still open. StatisticsText supplies well-formed
 * records, and the broken ones are cut from it or written by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/serialization/serializer.h"
#include "kill_soak/kill_soak.h"
#include "kill_soak/record_readback.h"
#include "kill_soak/stored_preferences.h"
#include "platform/preferences_store.h"
#include "save/game/save_data_stat_tracking.h"

namespace kill_soak {
namespace {

// The second entry, MergesDone, makes sure that the gold is looked up by its key and not taken as
// the only value.
std::string StatisticsText(double goldEarned) {
  brimvale::save::SaveDataStatTracking record;
  record._stats["GoldEarned"] = goldEarned;
  record._stats["MergesDone"] = 12;
  return vorn::serialization::Serializer::Serialize(record);
}

struct ReadbackCase {
  const char* name;
  std::string text;
  bool readable;
  // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const ReadbackCase& c, std::ostream* out) { *out << c.name; }
};

class RecordReadback : public testing::TestWithParam<ReadbackCase> {};

TEST_P(RecordReadback, FlagsWhatWouldNotReadAtTheNextStart) {
  const auto& c = GetParam();
  const auto unreadable = FindUnreadableRecords({{"StatTrackingSaveData", c.text}});
  EXPECT_EQ(unreadable.empty(), c.readable);
}

// The empty text is a stored key without content, which must be flagged, unlike an absent key. The
// case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    StatisticsRecord, RecordReadback,
    testing::Values(ReadbackCase{"whole", StatisticsText(1234.5), true},
                    ReadbackCase{"cut_short", StatisticsText(1234.5).substr(0, StatisticsText(1234.5).size() / 2), false},
                    ReadbackCase{"empty", "", false},
                    ReadbackCase{"stats_of_the_wrong_type", R"({"_stats":"many"})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordReadbackKeys, LooksOnlyAtTheKeysOfSaveHandlers) {
  EXPECT_TRUE(FindUnreadableRecords({{"PlayFabEditorDeviceSaveKey", "not json at all"}}).empty());
  // Both keys belong to handlers, but only the lone brace fails to parse, so exactly one record
  // may come back.
  const auto unreadable = FindUnreadableRecords({{"ResourcesSaveKey", "{"}, {"StatTrackingSaveData", StatisticsText(5)}});
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_EQ(unreadable[0].key, "ResourcesSaveKey");
}

TEST(StoredGoldEarned, ReadsTheStatisticOfTheRecord) {
  EXPECT_EQ(StoredGoldEarned({}), std::nullopt);
  EXPECT_EQ(StoredGoldEarned({{"StatTrackingSaveData", StatisticsText(987.25)}}), 987.25);
  // The JSON is well formed, but text stands where a number belongs. That must give nullopt and
  // not 0.0, which would look like a record without gold.
  EXPECT_EQ(StoredGoldEarned({{"StatTrackingSaveData", R"({"_stats":{"GoldEarned":"lots"}})"}}), std::nullopt);
}

TEST(StoredPreferences, CopyHoldsWhatIsStillOnlyInTheLog) {
  const auto dir = std::filesystem::temp_directory_path() / ("brimvale-kill-soak-copy-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  // Left open, as a killed game leaves it: the last writes are in the write-ahead log only.
  platform::PreferencesStore store(dir / "data" / platform::PreferencesStore::FileName);
  // Overwritten inside the transaction below: a copy that missed the committed log entries would
  // show "first" or lack the statistics.
  store.Set("ResourcesSaveKey", "first");
  store.Begin();
  store.Set("ResourcesSaveKey", "second");
  store.Set("StatTrackingSaveData", "stats");
  store.Commit();

  // The store is still open here, so the read has to work from the files as they lie on disk.
  const auto values = ReadStoredPreferences(dir / "data", dir / "copy");
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"ResourcesSaveKey", "second"}, {"StatTrackingSaveData", "stats"}}));
  EXPECT_FALSE(std::filesystem::exists(dir / "copy"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kill_soak
