/*
 * Boots one signed-in device against a local backend, freezes its game and checks which record
 * keys each forced remote save sends. Each test starts from an empty list of recorded requests,
 * and RemoteSave clears that list again, saves, waits for the answers and returns the requests of
 * that one save. The first save in a test sends the stored records and so becomes the baseline
 * that later saves are compared with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/shared_types.h"
#include "e2e/backend_fixture.h"
#include "e2e/device_run.h"
#include "e2e/game_record_keys.h"
#include "economy/resource_manager.h"
#include "engine/time.h"
#include "save/save_manager.h"
#include "support/kept_data_dir.h"

namespace {

using testing_support::BackendFixture;
using testing_support::CountingPlayFabClient;
using testing_support::DeviceRun;
using vorn::save::SaveManager;

// One signed-in phone whose game stands still: no income, no spawning, a clock that does not
// move; so that a record changes only when the test changes it.
class UploadCountingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!backend.Started()) GTEST_SKIP() << backend.failure();
    run = std::make_unique<DeviceRun>(phone.path(), DeviceRun::Options{backend.BaseUrl(), "", 1, true});
    run->Boot();
    ASSERT_TRUE(run->WaitForSignIn()) << run->Log();
    // Time stops only after sign-in is done, and the requests recorded until then are dropped, so
    // the tests start from a quiet game.
    engine::Time::SetTimeScale(0.0f);
    run->client().ClearUpdates();
  }
  // After a skipped SetUp run is still null, and reset() then does nothing.
  void TearDown() override { run.reset(); }

  // One remote save, with every answer in.
  const std::vector<CountingPlayFabClient::Keys>& RemoteSave() {
    // Clearing first keeps earlier requests out of the result. The next call empties the list
    // again, so a test that needs it longer takes a copy.
    run->client().ClearUpdates();
    SaveManager::ProcessSave(true);
    EXPECT_TRUE(run->Settle());
    return run->client().Updates();
  }

  BackendFixture backend;
  testing_support::KeptDataDir phone{"uploads"};
  std::unique_ptr<DeviceRun> run;
};

TEST_F(UploadCountingTest, FirstUploadCarriesEveryRecordInRequestsOfAtMostTen) {
  const auto updates = RemoteSave();
  const auto stored = run->StoredKeys(testing_support::GameRecordKeys());
  ASSERT_GT(stored.size(), 10u) << "fewer than 11 records are saved: the split cannot show";

  std::set<std::string> uploaded;
  std::size_t carried = 0;
  for (std::size_t i = 0; i < updates.size(); ++i) {
    EXPECT_LE(updates[i].size(), 10u) << "request " << i;
    // Requests fill up before the next one opens.
    if (i + 1 < updates.size()) {
      EXPECT_EQ(updates[i].size(), 10u) << "request " << i;
    }
    carried += updates[i].size();
    uploaded.insert(updates[i].begin(), updates[i].end());
  }
  // carried counts repeated keys and the set does not, so the two agree only if no key was sent
  // twice.
  EXPECT_EQ(carried, uploaded.size()) << "a record went up twice";
  EXPECT_EQ(uploaded, std::set<std::string>(stored.begin(), stored.end()));
  // Division rounded up: 11 records need (11 + 9) / 10 = 2 requests, 20 also need 2, and 21 need
  // 3.
  EXPECT_EQ(updates.size(), (stored.size() + 9) / 10);
}

TEST_F(UploadCountingTest, ASaveOfAnUnchangedGameUploadsNothing) {
  ASSERT_FALSE(RemoteSave().empty());
  EXPECT_TRUE(RemoteSave().empty());
  EXPECT_TRUE(RemoteSave().empty());
}

TEST_F(UploadCountingTest, OneChangedRecordUploadsOneKey) {
  ASSERT_FALSE(RemoteSave().empty());
  brimvale::ResourceManager::Instance()->AddResource(brimvale::Resource::Gold, 250.0);
  const auto updates = RemoteSave();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], CountingPlayFabClient::Keys{"ResourcesSaveKey"});
  EXPECT_TRUE(RemoteSave().empty()) << "the change was uploaded once and is now the last upload";
}

}  // namespace
