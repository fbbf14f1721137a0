#include <gtest/gtest.h>

#include "save_test_support.h"

namespace save_tests {
namespace {

using vorn::save::ImportSaveDataComparisonResult;
using vorn::save::RemoteDataAuthoritativeState;
using Data = vorn::online_services::RemoteUserSerializedData;

struct IncomingCase {
  const char* name;
  double gold;
  int level;
  bool fromThisDevice;
  const char* player;
  double version;
  bool withBaseOfThisDevice;
  ImportSaveDataComparisonResult result;
  double storedGold;
  int resolutions;
  RemoteDataAuthoritativeState state = RemoteDataAuthoritativeState::NonAuthoritative;
};

// This device stored gold 100, level 1, as version 1, and had last submitted gold 60.
class IncomingRecordTest : public SaveTest, public ::testing::WithParamInterface<IncomingCase> {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Boot();
    SignIn();
    counter->gold = 100;
    counter->level = 1;
    Manager::ProcessSave(false);
  }
};

TEST_P(IncomingRecordTest, DecidesWhetherTheIncomingCopyReplacesOrMerges) {
  const auto& c = GetParam();
  ASSERT_EQ(StoredCounter().Version(), 1.0);
  const std::string device = c.fromThisDevice ? *Controller::DeviceId() : std::string("OTHER-DEVICE");
  std::optional<SaveDataCounter> base;
  if (c.withBaseOfThisDevice) {
    base.emplace();
    base->gold = 60;
  }
  const Data data({{SaveHandlerCounter::Key,
                    RemoteCounter(c.gold, c.level, device, c.player, c.version, base, *Controller::DeviceId())}});

  const auto result = Handler<SaveHandlerCounter>()->OnReceivedSerializedDataFromRemote(data, c.state);

  EXPECT_EQ(result, c.result);
  EXPECT_EQ(StoredCounter().gold, c.storedGold);
  EXPECT_EQ(SaveHandlerCounter::resolutions, c.resolutions);
  if (c.result == ImportSaveDataComparisonResult::GameStateHasChanged) {
    // Stored as this device's next version, stamped with this device.
    EXPECT_EQ(StoredCounter().Version(), 2.0);
    EXPECT_EQ(StoredCounter().LastSaveDeviceId(), Controller::DeviceId());
  }
}

constexpr auto NoAction = ImportSaveDataComparisonResult::NoActionRequired;
constexpr auto Changed = ImportSaveDataComparisonResult::GameStateHasChanged;
constexpr auto Authoritative = RemoteDataAuthoritativeState::Authoritative;

INSTANTIATE_TEST_SUITE_P(
    Copies, IncomingRecordTest,
    ::testing::Values(IncomingCase{"OlderCopyOfThisDeviceIsIgnored", 500, 1, true, "PLAYER1", 1, false, NoAction, 100, 0},
                      IncomingCase{"NewerCopyOfThisDeviceReplaces", 500, 1, true, "PLAYER1", 2, false, Changed, 500, 0},
                      IncomingCase{"EnvelopeOnlyDifferenceIsIgnored", 100, 1, false, "PLAYER1", 7, true, NoAction, 100, 0},
                      IncomingCase{"AnotherPlayersRecordReplaces", 500, 1, false, "PLAYER2", 3, true, Changed, 500, 0},
                      IncomingCase{"SamePlayersOtherDeviceWithBaseMerges", 150, 4, false, "PLAYER1", 3, true, Changed,
                                   190, 1},
                      IncomingCase{"SamePlayersOtherDeviceWithoutBaseReplaces", 150, 4, false, "PLAYER1", 3, false,
                                   Changed, 150, 0},
                      // Signed back in to its own account after another phone took the link:
                      // what this device gained meanwhile is merged, not replaced.
                      IncomingCase{"AuthoritativeCopyOfThisDevicesAccountMerges", 150, 4, false, "PLAYER1", 3, true,
                                   Changed, 190, 1, Authoritative},
                      IncomingCase{"AuthoritativeOlderCopyOfThisDevicesAccountIsIgnored", 50, 1, true, "PLAYER1", 1,
                                   false, NoAction, 100, 0, Authoritative},
                      IncomingCase{"AuthoritativeCopyOfAnotherAccountReplaces", 150, 4, false, "PLAYER2", 3, true,
                                   Changed, 150, 0, Authoritative},
                      IncomingCase{"AuthoritativeCopyThisDeviceNeverSubmittedToReplaces", 150, 4, false, "PLAYER1", 3,
                                   false, Changed, 150, 0, Authoritative}),
    [](const auto& info) { return std::string(info.param.name); });

class IncomingWithoutLocalRecordTest : public SaveTest {};

TEST_F(IncomingWithoutLocalRecordTest, IsStoredAndChangesTheGameOnlyWhereItsManagerLives) {
  Boot();
  SignIn();
  const Data data({{SaveHandlerCounter::Key, RemoteCounter(70, 2, "OTHER-DEVICE", "PLAYER1", 4)}});
  EXPECT_EQ(Handler<SaveHandlerCounter>()->OnReceivedSerializedDataFromRemote(
                data, RemoteDataAuthoritativeState::NonAuthoritative),
            Changed);
  EXPECT_EQ(StoredCounter().gold, 70);

  // In the battle scene nothing reads the purse: stored, but the game is unchanged.
  vorn::SceneLoader::LoadScene(1);
  world.StepFrames(2);
  Prefs().Delete(SaveHandlerCounter::Key);
  EXPECT_EQ(Handler<SaveHandlerCounter>()->OnReceivedSerializedDataFromRemote(
                data, RemoteDataAuthoritativeState::NonAuthoritative),
            NoAction);
  EXPECT_EQ(StoredCounter().gold, 70);
  // It carries the remote history on, with this device added.
  EXPECT_TRUE(StoredCounter().SaveDataHistory().Contains("OTHER-DEVICE"));
  EXPECT_TRUE(StoredCounter().SaveDataHistory().Contains(*Controller::DeviceId()));
}

TEST_F(IncomingWithoutLocalRecordTest, AuthoritativeCopyOfAnotherAccountReplacesEvenANewerLocalCopy) {
  Boot();
  SignIn();
  counter->gold = 100;
  Manager::ProcessSave(false);
  Manager::ProcessSave(false);
  // This device once saved into PLAYER9's account; it is now moving there.
  const Data data({{SaveHandlerCounter::Key, RemoteCounter(5, 0, *Controller::DeviceId(), "PLAYER9", 1)}});
  EXPECT_EQ(Handler<SaveHandlerCounter>()->OnReceivedSerializedDataFromRemote(
                data, RemoteDataAuthoritativeState::Authoritative),
            Changed);
  EXPECT_EQ(StoredCounter().gold, 5);
  // Entries of other keys, and null entries, leave the handler alone.
  const Data unrelated({{"Slot0SaveData", std::nullopt}, {SaveHandlerCounter::Key, std::nullopt}});
  EXPECT_EQ(Handler<SaveHandlerCounter>()->OnReceivedSerializedDataFromRemote(
                unrelated, RemoteDataAuthoritativeState::Authoritative),
            NoAction);
}

// Another device's copy, merged on top of this device's last submitted gold of 60.
class OtherDevicesCopyTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Boot();
    SignIn();
    counter->gold = 100;
    Manager::ProcessSave(false);
  }
  Data OtherDevicesCopy(double gold, double version) {
    SaveDataCounter base;
    base.gold = 60;
    return Data({{SaveHandlerCounter::Key,
                  RemoteCounter(gold, 0, "OTHER-DEVICE", "PLAYER1", version, base, *Controller::DeviceId())}});
  }
  ImportSaveDataComparisonResult Receive(const Data& data) {
    return Handler<SaveHandlerCounter>()->OnReceivedSerializedDataFromRemote(
        data, RemoteDataAuthoritativeState::NonAuthoritative);
  }
};

TEST_F(OtherDevicesCopyTest, ArrivingAgainIsNotMergedAgain) {
  // Sign-in, refresh and resume may each hand over the same copy.
  EXPECT_EQ(Receive(OtherDevicesCopy(150, 3)), Changed);
  EXPECT_EQ(Receive(OtherDevicesCopy(150, 3)), NoAction);
  EXPECT_EQ(StoredCounter().gold, 190);
  EXPECT_EQ(SaveHandlerCounter::resolutions, 1);
  // Its next version is merged again, over the same base.
  EXPECT_EQ(Receive(OtherDevicesCopy(170, 4)), Changed);
  EXPECT_EQ(StoredCounter().gold, 190 + 170 - 60);
}

TEST_F(OtherDevicesCopyTest, ItsHistoryOutlivesTheHandlersOfTheScene) {
  // Same progress, so nothing to merge; the other device's copy must still be kept, or that
  // device finds no base in this device's next upload and takes it whole.
  EXPECT_EQ(Receive(OtherDevicesCopy(100, 3)), NoAction);
  vorn::SceneLoader::LoadScene(1);
  world.StepFrames(2);
  vorn::SceneLoader::LoadScene(0);
  world.StepFrames(2);
  counter->gold = 120;
  Manager::ProcessSave(false);
  EXPECT_EQ(StoredCounter().gold, 120);
  EXPECT_TRUE(StoredCounter().SaveDataHistory().Contains("OTHER-DEVICE"));
  EXPECT_TRUE(StoredCounter().SaveDataHistory().Contains(*Controller::DeviceId()));
}

}  // namespace
}  // namespace save_tests
