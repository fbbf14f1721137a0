/*
 * Tests the legacy save format first as a parser and then as an import into a running game. The
 * parser refuses a text whose header is wrong, but passes over a single bad line and reports it
 * with its number. The import tests write such a file to the data directory, boot the game so its
 * handlers hold their defaults or stored records, and then let the legacy object run for one
 * frame. What they check is the live counter, the stored record and the log, since an import must
 * neither replace an existing record nor stop on a bad file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data_directory.h"
#include "platform/legacy_save_file.h"
#include "save/save_manager_legacy.h"
#include "save_test_support.h"

namespace save_tests {
namespace {

using platform::LegacySaveFile;
using platform::LegacySaveFileError;

// Each line after the header is tag, type and value separated by tabs. The last one has an empty
// value and no line end, and must still count as a full line.
TEST(LegacySaveFileTest, ReadsEveryTypeAndUnescapesTagsAndValues) {
  const auto file = LegacySaveFile::Parse(
      "BRIMVALE-SAVE 1\n"
      "resources\tstring\t120.5,3\n"
      "spawnType\tint\t-2\n"
      "EnergyTimeToMaxSaveKey\tfloat\t0.25\n"
      "boughtIdleTime\tdouble\t21600\n"
      "introComplete\tbool\ttrue\n"
      "musicOn\tbool\tFalse\n"
      "odd\\ttag\tstring\tline\\none\\ttab\\\\slash\n"
      "empty\tstring\t");
  EXPECT_EQ(file.Count(), 8u);
  EXPECT_EQ(file.Read<std::string>("resources"), "120.5,3");
  EXPECT_EQ(file.Read<int>("spawnType"), -2);
  EXPECT_EQ(file.Read<float>("EnergyTimeToMaxSaveKey"), 0.25f);
  EXPECT_EQ(file.Read<double>("boughtIdleTime"), 21600.0);
  EXPECT_TRUE(file.Read<bool>("introComplete"));
  EXPECT_FALSE(file.Read<bool>("musicOn"));
  // Lookup uses the unescaped tag, with a real tab in it. In the file the same tag is written with
  // a backslash and a t.
  EXPECT_EQ(file.Read<std::string>("odd\ttag"), "line\none\ttab\\slash");
  EXPECT_EQ(file.Read<std::string>("empty"), "");
  // Numbers read as wider numbers; anything else of another kind is an error.
  EXPECT_EQ(file.Read<double>("spawnType"), -2.0);
  // Reading never narrows or converts by guesswork: text does not become a number, a float of 0.25
  // does not become an int, and an absent tag throws instead of giving a default.
  EXPECT_THROW(file.Read<int>("resources"), LegacySaveFileError);
  EXPECT_THROW(file.Read<int>("EnergyTimeToMaxSaveKey"), LegacySaveFileError);
  EXPECT_THROW(file.Read<bool>("missing"), LegacySaveFileError);
}

TEST(LegacySaveFileTest, EscapeAndParseAreInverse) {
  // Holds a tab, a line end and a backslash, and serves as both tag and value. Left unescaped, the
  // tab would add a field and the line end would cut the line in two.
  const std::string text = "a\tb\nc\\d";
  const auto file =
      LegacySaveFile::Parse(std::string("BRIMVALE-SAVE 1\n") + LegacySaveFile::Escape(text) + "\tstring\t" +
                            LegacySaveFile::Escape(text) + "\n");
  EXPECT_EQ(file.Read<std::string>(text), text);
}

// The problem is a piece of the expected message. It is looked for in the exception when the
// header is wrong, and in the report of the skipped line otherwise.
struct MalformedCase {
  const char* name;
  const char* text;
  const char* problem;
};

class MalformedLegacyFileTest : public ::testing::TestWithParam<MalformedCase> {};

// A file without the header is not this format at all; one line that does not read loses only
// its own tag, and the lines around it still count.
TEST_P(MalformedLegacyFileTest, PassesOverTheLineThatDoesNotFitOrRefusesAFileWithoutHeader) {
  const auto& c = GetParam();
  const std::string text = c.text;
  if (!text.starts_with("BRIMVALE-SAVE 1\n")) {
    try {
      LegacySaveFile::Parse(text);
      FAIL() << "accepted";
    } catch (const LegacySaveFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    }
    return;
  }
  const std::string withNeighbours = "BRIMVALE-SAVE 1\nbefore\tint\t1\n" + text.substr(16) +
                                     (text.ends_with("\n") ? "" : "\n") + "after\tint\t2\n";
  const auto file = LegacySaveFile::Parse(withNeighbours);
  // One skipped line and no more; the check also guards the index 0 used next.
  ASSERT_EQ(file.Skipped().size(), 1u) << c.name;
  EXPECT_NE(file.Skipped()[0].find(c.problem), std::string::npos) << file.Skipped()[0];
  EXPECT_EQ(file.Read<int>("before"), 1) << c.name;
  EXPECT_EQ(file.Read<int>("after"), 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedLegacyFileTest,
    ::testing::Values(MalformedCase{"Empty", "", "line 1: the header"},
                      MalformedCase{"BadHeader", "BRIMVALE-SAVE 2\nresources\tstring\t1,2\n", "line 1: the header"},
                      MalformedCase{"OtherFormat", "{\"resources\":\"1,2\"}", "line 1"},
                      MalformedCase{"UnknownEscape", "BRIMVALE-SAVE 1\na\tstring\tx\\qy\n", "line 3: unknown escape"},
                      MalformedCase{"TrailingBackslash", "BRIMVALE-SAVE 1\na\tstring\tx\\\n", "line 3: a backslash"},
                      MalformedCase{"UnknownType", "BRIMVALE-SAVE 1\na\tlong\t5\n", "line 3: unknown type \"long\""},
                      MalformedCase{"TruncatedLine", "BRIMVALE-SAVE 1\nb\tint", "line 3: expected tag"},
                      MalformedCase{"TooManyFields", "BRIMVALE-SAVE 1\na\tint\t5\t6\n", "line 3: expected tag"},
                      MalformedCase{"NotAnInt", "BRIMVALE-SAVE 1\na\tint\t5x\n", "line 3: \"5x\" is not an int"},
                      MalformedCase{"IntOutOfRange", "BRIMVALE-SAVE 1\na\tint\t99999999999\n", "is not an int"},
                      MalformedCase{"NotFinite", "BRIMVALE-SAVE 1\na\tdouble\tinf\n", "line 3"},
                      MalformedCase{"NotABool", "BRIMVALE-SAVE 1\na\tbool\tyes\n", "is not a bool"},
                      MalformedCase{"EmptyTag", "BRIMVALE-SAVE 1\n\tint\t5\n", "line 3: the tag is empty"},
                      MalformedCase{"NotUtf8", "BRIMVALE-SAVE 1\na\tstring\t\xC3\x28\n", "not UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LegacyFileLineEnds, CrlfAndAMissingLastLineEndRead) {
  // The carriage return must not end up in the value: "5000,7" is compared exactly.
  const auto file = LegacySaveFile::Parse("BRIMVALE-SAVE 1\r\nresources\tstring\t5000,7\r\nintroComplete\tbool\ttrue");
  EXPECT_TRUE(file.Skipped().empty());
  EXPECT_EQ(file.Read<std::string>("resources"), "5000,7");
  EXPECT_TRUE(file.Read<bool>("introComplete"));
}

// ---- the import ----

class LegacyImportTest : public SaveTest {
 protected:
  std::filesystem::path LegacyPath() const { return world.dataDir() / "Brimvale" / "saveData.txt"; }
  void WriteLegacy(const std::string& text) {
    // Opening an output stream does not create directories, so the folder has to exist first.
    std::filesystem::create_directories(LegacyPath().parent_path());
    // Binary mode keeps the line ends exactly as given, which the CRLF test relies on. The
    // temporary stream is closed at the end of the statement, so the file is complete before the
    // import reads it.
    std::ofstream(LegacyPath(), std::ios::binary) << text;
  }
  // The legacy object starts with the next frame, as in the field scene.
  void RunImport() {
    // Every call adds a new legacy object, so calling this twice in one test plays a second start
    // over the same stores.
    engine::CreateGameObject("SaveManagerLegacy")->AddComponent<vorn::save::SaveManagerLegacy>();
    world.StepFrames(1);
  }
};

TEST_F(LegacyImportTest, ImportsIntoTheGameAndStoresTheRecordOnce) {
  WriteLegacy("BRIMVALE-SAVE 1\ncoins\tdouble\t1234.5\nlevel\tint\t4\n");
  Boot();
  ASSERT_EQ(counter->gold, 300);  // the default first
  RunImport();
  EXPECT_TRUE(vorn::save::SaveManagerLegacy::LoadingComplete());
  EXPECT_EQ(counter->gold, 1234.5);
  EXPECT_EQ(counter->level, 4);
  ASSERT_TRUE(Stored(SaveHandlerCounter::Key));
  EXPECT_EQ(StoredCounter().gold, 1234.5);
  // A record that was never saved carries version 0.0, so 1.0 fits a single store by the import.
  EXPECT_EQ(StoredCounter().Version(), 1.0);
  EXPECT_EQ(StoredCounter().LastSaveDeviceId(), Controller::DeviceId());
  // Handlers without a legacy form are not touched; the old file stays.
  EXPECT_FALSE(Stored("Slot0SaveData"));
  EXPECT_TRUE(std::filesystem::exists(LegacyPath()));

  // Later starts find the record and import nothing.
  counter->gold = 5;
  // The save puts 5 into the store before the second import. The old file still says 1234.5, so a
  // repeated import would show in both checks below.
  Manager::ProcessSave(false);
  RunImport();
  EXPECT_EQ(counter->gold, 5);
  EXPECT_EQ(StoredCounter().gold, 5);
}

TEST_F(LegacyImportTest, AnExistingRecordIsNeverOverwritten) {
  WriteLegacy("BRIMVALE-SAVE 1\ncoins\tdouble\t99\n");
  SaveDataCounter stored;
  stored.gold = 7;
  // The record has to be stored before Boot, so that the game starts from 7. The file's 99 would
  // then be visible if the import replaced it.
  Prefs().Set(SaveHandlerCounter::Key, vorn::serialization::Serializer::Serialize(stored));
  Boot();
  RunImport();
  EXPECT_EQ(counter->gold, 7);
  EXPECT_EQ(StoredCounter().gold, 7);
}

TEST_F(LegacyImportTest, WithoutTheFileOrItsTagsNothingIsImported) {
  Boot();
  RunImport();
  EXPECT_TRUE(vorn::save::SaveManagerLegacy::LoadingComplete());
  EXPECT_FALSE(Stored(SaveHandlerCounter::Key));

  // The file now parses, but holds no tag the counter's handler knows. That must not store a
  // record made of defaults.
  WriteLegacy("BRIMVALE-SAVE 1\nsomethingElse\tint\t1\n");
  RunImport();
  EXPECT_FALSE(Stored(SaveHandlerCounter::Key));
}

TEST_F(LegacyImportTest, ALineThatDoesNotReadLosesOnlyItsOwnTagAndIsLoggedWithItsNumber) {
  WriteLegacy("BRIMVALE-SAVE 1\r\ncoins\tdouble\t250\r\nlevel\tint\t99999999999\r\nspare\tin");
  Boot();
  RunImport();
  EXPECT_EQ(StoredCounter().gold, 250);
  EXPECT_EQ(StoredCounter().level, 1);
  EXPECT_TRUE(world.LogContains("line 3: \"99999999999\" is not an int; the line is passed over"));
  EXPECT_TRUE(world.LogContains("line 4: expected tag, type and value separated by tabs"));
}

TEST_F(LegacyImportTest, AFileInAnotherFormCountsAsAbsentAndIsLogged) {
  // Without the header the whole text is refused, unlike a bad line under a good header. The
  // import still has to report itself complete.
  WriteLegacy("coins=12\n");
  Boot();
  RunImport();
  EXPECT_TRUE(vorn::save::SaveManagerLegacy::LoadingComplete());
  EXPECT_FALSE(Stored(SaveHandlerCounter::Key));
  EXPECT_TRUE(world.LogContains("is not in the expected form and counts as absent: line 1"));
}

TEST_F(LegacyImportTest, AValueOfTheWrongFormIsLoggedAndThatHandlerStoresNothing) {
  // The line itself is well formed, so parsing accepts it. The failure comes later, when the
  // handler reads the text "plenty" as a number; the exception is caught and logged, and the gold
  // stays at its default of 300.
  WriteLegacy("BRIMVALE-SAVE 1\ncoins\tstring\tplenty\n");
  Boot();
  RunImport();
  EXPECT_TRUE(vorn::save::SaveManagerLegacy::LoadingComplete());
  EXPECT_TRUE(world.LogContains("Exception caught whilst loading: SaveHandlerCounter"));
  EXPECT_TRUE(world.LogContains("LegacySaveFileError"));
  EXPECT_FALSE(Stored(SaveHandlerCounter::Key));
  EXPECT_EQ(counter->gold, 300);
}

}  // namespace
}  // namespace save_tests
