/*
 * Pins the text form of save records and the rules built on it: defaults on reading, device
 * history, merge arithmetic and the choice of the newest copy. SaveDataSample passes through
 * Serializer by its Fields visitor, while SaveDataCounter and SaveHandlerCounter cover history,
 * merging and comparing. Records take their date from the fixture's now when they are constructed,
 * so a test sets now first. OnBeforeSave then stamps the ids and files the record in its own
 * history.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/serialization/serializer.h"
#include "save/save_controller_local_preferences.h"
#include "save/save_data_desynchronized_info.h"
#include "save_test_support.h"

namespace save_tests {
enum class Hue { Red, Green };
}

template <>
struct vorn::serialization::EnumNames<save_tests::Hue> {
  // Listed in the order of the enumerators, since the position is the value: entry 1 is the name
  // written for Hue::Green. A plain 1 in the text is read as Green too.
  static constexpr std::array<std::string_view, 2> names{"Red", "Green"};
};

namespace save_tests {
namespace {

using vorn::save::SaveDataHistory;
using vorn::save::SerializableDateTime;
using vorn::serialization::Serializer;

struct SampleEntry {
  int id = 0;
  float weight = 0.0f;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("weight", weight);
  }
};

// Every kind of member a record may hold.
class SaveDataSample : public SaveData<SaveDataSample> {
 public:
  double gold = 0.0;
  int level = 0;
  float rate = 0.0f;
  bool done = false;
  std::optional<std::string> label;
  std::string note;
  Hue hue = Hue::Red;
  std::optional<Hue> chosen;
  std::vector<SampleEntry> entries;
  std::map<Hue, double> byHue;
  std::map<std::string, std::vector<bool>> flags;

  template <class V>
  void Fields(V& v) {
    // The envelope comes from the base and has to be visited first, because the expected text
    // starts with SaveToRemote. Without this call the date, ids, version and history would be left
    // out of the record.
    SaveData::Fields(v);
    v("gold", gold);
    v("level", level);
    v("rate", rate);
    v("done", done);
    v("label", label);
    v("note", note);
    v("hue", hue);
    v("chosen", chosen);
    v("entries", entries);
    v("byHue", byHue);
    v("flags", flags);
  }
};

class RecordFormatTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // Set after the base set-up so that this fixed clock is what the tests see; the expected texts
    // spell it out member by member.
    now = {2021, 3, 5, 14, 2, 9};
  }
};

TEST_F(RecordFormatTest, RecordTextIsTheEnvelopeThenTheOwnMembersInTheirConventions) {
  SaveDataSample sample;
  sample.gold = 3.0;
  sample.level = 7;
  // A float is written with the digits a float needs: 0.1f has to give 0.1, not the longer
  // 0.10000000149 that appears when it is widened to double.
  sample.rate = 0.1f;
  sample.done = true;
  sample.note = "a \"quoted\"\nline";
  sample.hue = Hue::Green;
  sample.entries = {{1, 2.5f}};
  // Covers both ends of number writing: 1.5e20 takes the form 1.5E+20, and 0.30000000000000004
  // comes out as 0.3, so a double's last digits may be lost in the text.
  sample.byHue = {{Hue::Red, 1.5e20}, {Hue::Green, 0.30000000000000004}};
  sample.flags = {{"A", {true, false}}};
  EXPECT_EQ(Serializer::Serialize(sample),
            "{\"SaveToRemote\":false,"
            "\"serializableDateTime\":{\"year\":2021,\"month\":3,\"day\":5,\"hour\":14,\"minute\":2,\"second\":9},"
            "\"saveDataHistory\":{\"serializableHistory\":{}},"
            "\"lastSaveDeviceId\":null,\"lastSavePlayerId\":null,\"version\":0.0,"
            "\"gold\":3.0,\"level\":7,\"rate\":0.1,\"done\":true,\"label\":null,"
            "\"note\":\"a \\\"quoted\\\"\\nline\",\"hue\":\"Green\",\"chosen\":null,"
            "\"entries\":[{\"id\":1,\"weight\":2.5}],"
            "\"byHue\":{\"Red\":1.5E+20,\"Green\":0.3},"
            "\"flags\":{\"A\":[true,false]}}");
}

TEST_F(RecordFormatTest, ReadingAcceptsAnyOrderEnumNumbersAndKeepsDefaultsOfMissingMembers) {
  // level stands before the envelope members, hue is given as a number, and unknown holds an array
  // the reader has to skip whole to reach version. gold is missing and keeps its 0.0.
  const auto sample = Serializer::Deserialize<SaveDataSample>(
      "{\"level\":4,\"hue\":1,\"unknown\":[1,2],\"version\":3.0,\"lastSaveDeviceId\":\"D\"}");
  EXPECT_EQ(sample.level, 4);
  EXPECT_EQ(sample.hue, Hue::Green);
  EXPECT_EQ(sample.Version(), 3.0);
  EXPECT_EQ(sample.LastSaveDeviceId(), "D");
  EXPECT_EQ(sample.gold, 0.0);
  EXPECT_FALSE(sample.LastSavePlayerId().has_value());
}

TEST_F(RecordFormatTest, EnvelopeSurvivesARoundTrip) {
  SaveDataCounter record;
  record.gold = 12.5;
  record.level = 3;
  record.SetSaveVersion(4.0);
  // Comes after SetSaveVersion because the history entry is a copy of the record as it is now:
  // own->Version() below is 4.0 only if the version was set already.
  record.OnBeforeSave("DEVICE-A", "PLAYER1");

  const std::string text = Serializer::Serialize(record);
  const auto back = Serializer::Deserialize<SaveDataCounter>(text);
  EXPECT_EQ(Serializer::Serialize(back), text);
  EXPECT_EQ(back.LastSaveDeviceId(), "DEVICE-A");
  EXPECT_EQ(back.LastSavePlayerId(), "PLAYER1");
  EXPECT_EQ(back.Version(), 4.0);
  EXPECT_EQ(back.LastSaveDateTime(), (platform::LocalDateTime{2021, 3, 5, 14, 2, 9}));
  // The record keeps itself in its own history, without a nested history.
  const auto own = back.SaveDataHistory().GetValue<SaveDataCounter>(std::string("DEVICE-A"));
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->gold, 12.5);
  EXPECT_EQ(own->Version(), 4.0);
  EXPECT_TRUE(own->SaveDataHistory().serializableHistory.empty());
}

TEST_F(RecordFormatTest, HistoryKeepsOneFlatEntryPerDeviceAndIgnoresMissingIds) {
  SaveDataCounter first;
  first.gold = 1.0;
  SaveDataCounter second;
  second.gold = 2.0;
  second.OnBeforeSave("DEVICE-B", "P");  // carries a history of its own

  SaveDataHistory history;
  history.AddEntry(std::nullopt, first);
  history.AddEntry(std::string(), first);
  EXPECT_TRUE(history.serializableHistory.empty());
  history.AddEntry(std::string("DEVICE-A"), first);
  // The same id again replaces the entry instead of adding one: gold goes from 1.0 to 2.0 and the
  // size stays 1. The history that second carries, with DEVICE-B, has to be dropped on the way in.
  history.AddEntry(std::string("DEVICE-A"), second);
  ASSERT_EQ(history.serializableHistory.size(), 1u);
  const auto entry = history.GetValue<SaveDataCounter>(std::string("DEVICE-A"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->gold, 2.0);
  EXPECT_TRUE(entry->SaveDataHistory().serializableHistory.empty());
  EXPECT_FALSE(history.GetValue<SaveDataCounter>(std::string("DEVICE-C")));
}

struct DateCase {
  platform::LocalDateTime given;
  platform::LocalDateTime stored;
};

class DateRaiseTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateRaiseTest, SettingRaisesDatePartsBelowOneAndNegativeTimes) {
  SerializableDateTime dateTime(GetParam().given);
  const auto& s = GetParam().stored;
  EXPECT_EQ((platform::LocalDateTime{dateTime.year, dateTime.month, dateTime.day, dateTime.hour, dateTime.minute,
                                     dateTime.second}),
            s);
  // Fields edited by hand are raised the same way when the date is built, and kept raised.
  SerializableDateTime edited;
  edited.year = GetParam().given.year;
  edited.month = GetParam().given.month;
  edited.day = GetParam().given.day;
  // DateTime() writes the raised parts back into edited, so it has to run before month and day are
  // looked at.
  EXPECT_EQ(edited.DateTime().year, s.year);
  EXPECT_EQ(edited.month, s.month);
  EXPECT_EQ(edited.day, s.day);
}

INSTANTIATE_TEST_SUITE_P(Dates, DateRaiseTest,
                         ::testing::Values(DateCase{{0, 0, 0, -1, -5, -9}, {1, 1, 1, 0, 0, 0}},
                                           DateCase{{-3, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}},
                                           DateCase{{2021, 12, 31, 23, 59, 59}, {2021, 12, 31, 23, 59, 59}}));

struct MergeCase {
  double current, remote, base;
  bool allowNegative;
  double expected;
};

class MergedValueTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergedValueTest, AddsWhatBothSidesGainedSinceTheBase) {
  const auto& c = GetParam();
  // The rule is current + remote - base, cut off at 0 unless negatives are allowed: 120 + 150 -
  // 100 = 170, while 10 + 20 - 50 = -20 gives 0, or -20 with allowNegative.
  EXPECT_EQ(SaveHandlerCounter::GetMergedValue(c.current, c.remote, c.base, c.allowNegative), c.expected);
  EXPECT_EQ(SaveHandlerCounter::GetMergedValue(static_cast<int>(c.current), static_cast<int>(c.remote),
                                               static_cast<int>(c.base), c.allowNegative),
            static_cast<int>(c.expected));
  EXPECT_EQ(SaveHandlerCounter::GetMergedValue(static_cast<float>(c.current), static_cast<float>(c.remote),
                                               static_cast<float>(c.base), c.allowNegative),
            static_cast<float>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Counters, MergedValueTest,
                         ::testing::Values(MergeCase{10, 20, 50, false, 0}, MergeCase{10, 20, 50, true, -20},
                                           MergeCase{120, 150, 100, false, 170}, MergeCase{500, 800, 300, false, 1000},
                                           MergeCase{5, 5, 10, false, 0}, MergeCase{0, 0, 0, true, 0}));

TEST(MergedValueLimits, IntFormStaysInsideTheIntRange) {
  constexpr int big = std::numeric_limits<int>::max();
  // big + big does not fit an int, so the sum has to be made in a wider type and then limited to
  // the range; the negative sum ends at min, one below -big.
  EXPECT_EQ(SaveHandlerCounter::GetMergedValue(big, big, 0, false), big);
  EXPECT_EQ(SaveHandlerCounter::GetMergedValue(-big, -big, 0, true), std::numeric_limits<int>::min());
  // Computed in double precision: 0.1f + 0.2f - 0.3f as doubles, then narrowed once.
  EXPECT_EQ(SaveHandlerCounter::GetMergedValue(0.1f, 0.2f, 0.1f, false),
            static_cast<float>(static_cast<double>(0.1f) + static_cast<double>(0.2f) - static_cast<double>(0.1f)));
}

TEST_F(RecordFormatTest, MostRecentCopyWinsAndTiesGoToTheEarliestOfLocalRemoteBase) {
  auto at = [this](int hour, double gold) {
    // Set before the record is constructed, as that is when it takes its date. Each call sets its
    // own hour, so the unspecified order in which the three arguments are evaluated does not
    // matter.
    now.hour = hour;
    SaveDataCounter record;
    record.gold = gold;
    return record;
  };
  using Info = vorn::save::SaveDataDesynchronizedInfo<SaveDataCounter>;
  // The arguments are local, remote, base. Hours 9, 11, 10 pick remote; 9, 9, 12 pick base; three
  // equal hours pick local; 9, 12, 12 pick remote, which stands before base.
  EXPECT_EQ(Info(at(9, 1), at(11, 2), at(10, 3)).GetMostRecentSubmittedData().gold, 2);
  EXPECT_EQ(Info(at(9, 1), at(9, 2), at(12, 3)).GetMostRecentSubmittedData().gold, 3);
  EXPECT_EQ(Info(at(12, 1), at(12, 2), at(12, 3)).GetMostRecentSubmittedData().gold, 1);
  EXPECT_EQ(Info(at(9, 1), at(12, 2), at(12, 3)).GetMostRecentSubmittedData().gold, 2);
}

TEST_F(RecordFormatTest, DeclaredFieldsCompareWithoutTheEnvelope) {
  SaveDataCounter a;
  a.gold = 7;
  // From here b differs from a in date, version, ids and history, and still counts as equal since
  // gold and level match.
  now.hour = 20;
  SaveDataCounter b;
  b.gold = 7;
  b.SetSaveVersion(9);
  b.OnBeforeSave("OTHER", "SOMEONE");
  EXPECT_TRUE(SaveHandlerCounter::CompareDeclaredFields(a, b));
  b.level = 1;
  EXPECT_FALSE(SaveHandlerCounter::CompareDeclaredFields(a, b));
}

TEST_F(RecordFormatTest, LocalStoreKeepsRecordsByKeyAndDeletesOnlyTheKeysGiven) {
  vorn::save::SaveControllerLocalPreferences store;
  SaveDataCounter record;
  record.gold = 42;
  record.OnBeforeSave("DEVICE-A", "PLAYER1");
  store.Save(SaveHandlerCounter::Key, record);
  // Shares the preferences with the records but is not in the list given to DeleteAllData, so it
  // has to survive.
  Prefs().Set("PlayFabEditorDeviceSaveKey", "editor-id");

  ASSERT_TRUE(store.HasData(SaveHandlerCounter::Key));
  const auto loaded = store.Load<SaveDataCounter>(SaveHandlerCounter::Key);
  EXPECT_EQ(Serializer::Serialize(loaded), Serializer::Serialize(record));

  store.DeleteAllData({SaveHandlerCounter::Key, "Slot0SaveData"});
  EXPECT_FALSE(store.HasData(SaveHandlerCounter::Key));
  EXPECT_EQ(Stored("PlayFabEditorDeviceSaveKey"), "editor-id");
  store.Save(SaveHandlerCounter::Key, std::string("{}"));
  EXPECT_TRUE(store.HasData(SaveHandlerCounter::Key));
  // An absent key reads as an empty text, which is not a record.
  EXPECT_THROW(store.Load<SaveDataCounter>("NoSuchKey"), vorn::serialization::SerializationError);
}

}  // namespace
}  // namespace save_tests
