/*
 * Runs the whole game against a live backend and checks, in the backend's own database, that play
 * events arrive only after the options switch has been pressed. BackendFixture supplies the server
 * and the database path, and DeviceRun boots the game and steps its frames. The test raises one
 * event while analytics is off and one while it is on, settling after each so that StoredEvents
 * reads the table once calls have been answered.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/object_finder.h"
#include "core/play_events.h"
#include "e2e/backend_fixture.h"
#include "e2e/device_run.h"
#include "engine/ui/toggle.h"
#include "online/analytics_initialiser.h"
#include "scenes/field_hud_widgets.h"
#include "support/kept_data_dir.h"
#include "ui/windows/ui_window.h"

namespace {

using testing_support::BackendFixture;
using testing_support::DeviceRun;
using vorn::online_services::AnalyticsInitialiser;

// Every play event the backend holds, as "name body".
std::vector<std::string> StoredEvents(const BackendFixture& backend) {
  std::vector<std::string> events;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(backend.database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed;
    // closing a null handle does nothing.
    sqlite3_close(db);
    // The error travels as if it were an event, so both the empty check and the exact comparison
    // fail and print it.
    return {"cannot open " + backend.database().string()};
  }
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT event_name, body FROM player_events ORDER BY id", -1, &query, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(query) == SQLITE_ROW)
      events.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) + " " +
                       reinterpret_cast<const char*>(sqlite3_column_text(query, 1)));
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return events;
}

TEST(Analytics, NothingIsSentUntilThePlayerSwitchesItOnAndThenTheBackendStoresTheEvents) {
  BackendFixture backend;
  if (!backend.Started()) GTEST_SKIP() << backend.failure();
  testing_support::KeptDataDir dir("analytics");
  DeviceRun run(dir.path(), {.backendUrl = backend.BaseUrl()});
  run.Boot();
  ASSERT_TRUE(run.WaitForSignIn()) << run.Log();
  auto* analytics = brimvale::ObjectFinder::FindObjectOfType<AnalyticsInitialiser>();
  ASSERT_NE(analytics, nullptr);
  EXPECT_FALSE(analytics->IsEnabled());

  brimvale::PlayEvents::Raise("battle_result", {{"outcome", "Win"}});
  analytics->OnApplicationPause(true);
  // Settling first means an empty table is not just a request still on its way.
  ASSERT_TRUE(run.Settle());
  EXPECT_TRUE(StoredEvents(backend).empty());

  // The options window's switch, as the player presses it.
  auto* widgets = brimvale::FieldHudWidgets::Find();
  ASSERT_NE(widgets, nullptr);
  run.world().Step(6.0);  // past the splash
  widgets->introduction->SetActive(false);
  widgets->optionsWindow->Show();
  run.world().Step(0.2);
  run.world().Click(*widgets->options.analytics);
  run.world().Step(0.2);
  ASSERT_TRUE(analytics->IsEnabled());
  brimvale::PlayEvents::Raise("battle_result", {{"outcome", "Loss"}});
  ASSERT_TRUE(run.Settle());
  // Exactly one row is expected: the "Win" raised while the switch was off must not be sent late,
  // once it is on.
  EXPECT_EQ(StoredEvents(backend), (std::vector<std::string>{"battle_result {\"outcome\":\"Loss\"}"}));
}

}  // namespace
