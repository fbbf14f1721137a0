/*
 * Checks the four settings records (store, options, feedback and analytics) through the same
 * stages: written text, reading with members missing, new-player defaults, merging of diverged
 * copies, and import from legacy tags. Small builders make the records, and probes call the
 * handlers' own operations directly, with no save manager running. The fixture fixes the save
 * clock before each test body, and the text comparisons depend on that because a record's build
 * time is part of what is written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/serialization/serializer.h"
#include "game_record_probe.h"
#include "game_record_text.h"
#include "save/game/save_handler_analytics.h"
#include "save/game/save_handler_feedback.h"
#include "save/game/save_handler_options.h"
#include "save/game/save_handler_store.h"
#include "save/save_clock.h"
#include "support/test_world.h"

namespace {

using brimvale::save::SaveDataAnalytics;
using brimvale::save::SaveDataFeedback;
using brimvale::save::SaveDataOptions;
using brimvale::save::SaveDataStore;
using save_tests::LegacyHandlerProbe;
using save_tests::LegacyTags;
using vorn::serialization::Serializer;

using StoreProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerStore>;
using OptionsProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerOptions>;
using FeedbackProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerFeedback>;
using AnalyticsProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerAnalytics>;

// The arguments follow the record's member order: idle time in seconds, then the earnings bonus.
// Building the record also stamps it with the save clock's time, so texts are comparable only when
// made after SetUp.
SaveDataStore Store(double idle, float bonus) {
  SaveDataStore data;
  data.boughtIdleTime = idle;
  data.boughtEarningsMultiplier = bonus;
  return data;
}
SaveDataOptions Options(bool sfx, bool music, bool notifications) {
  SaveDataOptions data;
  data.sfxToggle = sfx;
  data.musicToggle = music;
  data.notificationToggle = notifications;
  return data;
}
SaveDataFeedback Feedback(bool completed) {
  SaveDataFeedback data;
  data._feedbackCompleted = completed;
  return data;
}
SaveDataAnalytics Analytics(bool enabled) {
  SaveDataAnalytics data;
  data.analyticsEnabled = enabled;
  return data;
}

class SettingsRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // kFreshEnvelope spells out this very time, so a record built under another clock would differ
    // in its text even with equal members.
    vorn::save::SaveClock::SetSource([] { return save_tests::kRecordBuiltAt; });
  }
  // GoogleTest builds a new fixture for each test, so the world exists before SetUp runs and
  // nothing is shared between tests through it.
  testing_support::TestWorld world;
};

TEST_F(SettingsRecordsTest, EachRecordIsWrittenWithItsMemberNamesInOrder) {
  struct Case {
    const char* record;
    std::function<std::string()> text;
    std::string members;
  };
  // The expected numbers pin the formatting too: a whole double keeps its ".0", and 0.1f is
  // written as 0.1 and not as the longer digits it would show if widened to double.
  const Case cases[] = {
      {"store", [] { return Serializer::Serialize(Store(28800.0, 0.1f)); },
       "\"boughtIdleTime\":28800.0,\"boughtEarningsMultiplier\":0.1"},
      {"options", [] { return Serializer::Serialize(Options(true, false, true)); },
       "\"sfxToggle\":true,\"musicToggle\":false,\"notificationToggle\":true"},
      {"feedback", [] { return Serializer::Serialize(Feedback(true)); }, "\"_feedbackCompleted\":true"},
      {"analytics", [] { return Serializer::Serialize(Analytics(false)); }, "\"analyticsEnabled\":false"},
  };
  // The envelope ends without a closing brace, so the record's own members follow a comma and the
  // brace comes last. For feedback the text ends in "version":0.0,"_feedbackCompleted":true}.
  for (const auto& c : cases) EXPECT_EQ(c.text(), save_tests::kFreshEnvelope + "," + c.members + "}") << c.record;
}

TEST_F(SettingsRecordsTest, AMissingMemberReadsAsFalseOrZero) {
  // Reading does not pass through the handler's defaults: the idle time comes out as 0 here, while
  // DefaultData gives 21600.
  const auto store = Serializer::Deserialize<SaveDataStore>("{}");
  EXPECT_EQ(store.boughtIdleTime, 0.0);
  EXPECT_EQ(store.boughtEarningsMultiplier, 0.0f);
  const auto options = Serializer::Deserialize<SaveDataOptions>("{\"musicToggle\":true}");
  EXPECT_FALSE(options.sfxToggle);
  EXPECT_TRUE(options.musicToggle);
  EXPECT_FALSE(options.notificationToggle);
  EXPECT_FALSE(Serializer::Deserialize<SaveDataFeedback>("{}")._feedbackCompleted);
  EXPECT_FALSE(Serializer::Deserialize<SaveDataAnalytics>("{}").analyticsEnabled);
}

TEST_F(SettingsRecordsTest, ANewPlayerGetsSixHoursAwayAllSwitchesOnAndAnalyticsOff) {
  StoreProbe store;
  const auto storeDefault = store.DefaultData();
  // The result may be empty, as it is for feedback below, so this has to stop the test before the
  // record is dereferenced.
  ASSERT_TRUE(storeDefault);
  // Six hours in seconds: 6 * 3600 = 21600.
  EXPECT_EQ(storeDefault->boughtIdleTime, 21600.0);
  EXPECT_EQ(storeDefault->boughtEarningsMultiplier, 0.0f);

  OptionsProbe options;
  const auto optionsDefault = options.DefaultData();
  ASSERT_TRUE(optionsDefault);
  EXPECT_TRUE(optionsDefault->sfxToggle && optionsDefault->musicToggle && optionsDefault->notificationToggle);

  AnalyticsProbe analytics;
  ASSERT_TRUE(analytics.DefaultData());
  EXPECT_FALSE(analytics.DefaultData()->analyticsEnabled);

  // The prompt keeps its own starting state: not answered.
  FeedbackProbe feedback;
  EXPECT_FALSE(feedback.DefaultData());
}

TEST_F(SettingsRecordsTest, TheStoreKeepsTheLargerOfEachBoughtValue) {
  StoreProbe probe;
  // The larger idle time is in the remote copy and the larger bonus in the local one, so the
  // result must mix both: 36000 from one and 0.1 from the other. Taking either copy whole would
  // fail.
  const auto merged = probe.Merge(Store(28800.0, 0.1f), Store(36000.0, 0.05f), Store(21600.0, 0.0f));
  EXPECT_EQ(merged.boughtIdleTime, 36000.0);
  EXPECT_EQ(merged.boughtEarningsMultiplier, 0.1f);
  // The base is larger than both copies in each value, 40000 and 0.9, yet the result is 25200 and
  // 0.3.
  const auto otherWay = probe.Merge(Store(21600.0, 0.3f), Store(25200.0, 0.2f), Store(40000.0, 0.9f));
  EXPECT_EQ(otherWay.boughtIdleTime, 25200.0) << "the base copy takes no part";
  EXPECT_EQ(otherWay.boughtEarningsMultiplier, 0.3f);
}

TEST_F(SettingsRecordsTest, OptionsAndAnalyticsKeepThisDevicesChoice) {
  OptionsProbe options;
  // The remote copy differs from the local one in all three switches, so a single switch taken
  // from it would show.
  const auto mergedOptions = options.Merge(Options(false, true, false), Options(true, false, true), Options(true, true, true));
  // Comparing whole texts covers the envelope as well: the merged record must look like one
  // freshly built at the fixed time.
  EXPECT_EQ(Serializer::Serialize(mergedOptions), Serializer::Serialize(Options(false, true, false)));
  AnalyticsProbe analytics;
  // The two calls swap the values, which rules out a plain "or" and a plain "and" of the copies:
  // the first would turn this result true, the second would turn the next one false.
  EXPECT_FALSE(analytics.Merge(Analytics(false), Analytics(true), Analytics(true)).analyticsEnabled);
  EXPECT_TRUE(analytics.Merge(Analytics(true), Analytics(false), Analytics(false)).analyticsEnabled);
}

TEST_F(SettingsRecordsTest, TheFeedbackCountsAsAnsweredWhenAnyCopySaysSo) {
  FeedbackProbe probe;
  struct Case {
    bool local, remote, base, merged;
  };
  // Each of the last three rows sets one copy alone, so dropping any copy from the merge fails
  // exactly one row. The base counts here, unlike in the store's merge.
  const Case cases[] = {{false, false, false, false}, {true, false, false, true},
                        {false, true, false, true},   {false, false, true, true}};
  for (const auto& c : cases)
    EXPECT_EQ(probe.Merge(Feedback(c.local), Feedback(c.remote), Feedback(c.base))._feedbackCompleted, c.merged)
        << c.local << c.remote << c.base;
}

TEST_F(SettingsRecordsTest, LegacyTagsGiveTheRecordsAndMissingOnesTheirDefaults) {
  StoreProbe store;
  const auto bought = store.GetDataFromLegacyLoad(
      LegacyTags({{"boughtIdleTime", "30600", "double"}, {"boughtEarningsMultiplier", "0.25", "float"}}));
  EXPECT_EQ(bought.boughtIdleTime, 30600.0);
  EXPECT_EQ(bought.boughtEarningsMultiplier, 0.25f);
  // The absent idle time falls back to the new player's 21600, not to the 0 that a missing member
  // gives when a record is read.
  const auto onlyBonus = store.GetDataFromLegacyLoad(LegacyTags({{"boughtEarningsMultiplier", "0.1", "float"}}));
  EXPECT_EQ(onlyBonus.boughtIdleTime, 21600.0);

  OptionsProbe options;
  // The tags are named differently from the members they fill, sfxOn for sfxToggle. An absent
  // switch becomes false, although a new player starts with all of them on.
  const auto switches = options.GetDataFromLegacyLoad(LegacyTags({{"sfxOn", "true", "bool"}, {"musicOn", "false", "bool"}}));
  EXPECT_TRUE(switches.sfxToggle);
  EXPECT_FALSE(switches.musicToggle);
  EXPECT_FALSE(switches.notificationToggle) << "a missing tag gives false";

  FeedbackProbe feedback;
  EXPECT_TRUE(feedback.GetDataFromLegacyLoad(LegacyTags({{"feedbackComplete", "true", "bool"}}))._feedbackCompleted);
  AnalyticsProbe analytics;
  EXPECT_TRUE(analytics.GetDataFromLegacyLoad(LegacyTags({{"analyticsEnabled", "true", "bool"}})).analyticsEnabled);
  EXPECT_FALSE(analytics.GetDataFromLegacyLoad(LegacyTags({})).analyticsEnabled);
}

}  // namespace
