/*
 * These tests play the settings features from outside: they boot a whole game on a temporary data
 * directory, tap through the options window and check the widgets, mixer, stored records or
 * resources that result. GameStart is one run of the program. A test that checks persistence saves
 * inside an inner block, lets that run be destroyed and starts another on the same directory.
 * Deletion and import restart the field scene within one run, so a test notes the scene count
 * first and then waits for it to grow. The clipboard belongs to the fixture, which lets text
 * exported by one run reach the next.
 */
#include <gtest/gtest.h>

#include "core/version.h"
#include "notify/notification_handler.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/object_finder.h"
#include "economy/holiday_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "engine/audio/audio_mixer.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "platform/preferences_store.h"
#include "save/save_export.h"
#include "save/save_manager.h"
#include "scenes/screens/options_window.h"
#include "scenes/field_hud_widgets.h"
#include "store/screens/iap_store_manager.h"
#include "store/screens/premium_purchase.h"
#include "support/kept_data_dir.h"
#include "support/test_world.h"
#include "ui/audio/game_audio_mixer.h"
#include "ui/effects/clipboard.h"
#include "ui/feedback_screen.h"
#include "ui/options_menu.h"
#include "ui/windows/ui_manager.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_window.h"

namespace {

using brimvale::FieldHudWidgets;
using brimvale::Resource;
using brimvale::ResourceManager;
using vorn::save::SaveManager;

// A popup counts as shown only if the handle is set and its object and parents are active, so an
// unset handle reads as hidden instead of being dereferenced.
bool Shown(const engine::Ref<brimvale::UIPopup>& popup) { return popup && popup->gameObject().activeInHierarchy(); }

// Reads the level the mixer really has, not the toggle's state. An unknown parameter fails the
// test by name but does not stop it, and 0 is returned; 0 is also the level expected for audible
// music, so look at that first failure before the ones after it.
float MixerDb(const char* parameter) {
  float value = 0.0f;
  EXPECT_TRUE(brimvale::GameAudioMixer::Get()->GetFloat(parameter, value)) << parameter;
  return value;
}

// One start of the game on a device whose data directory outlives it, past the splash and the
// introduction, with a clipboard of its own.
class GameStart {
 public:
  // The backend lambdas hold a reference to the caller's clipboard, so that optional has to
  // outlive any use of the clipboard; here it is a fixture member. The backend is in place before
  // BootGame, so the boot already runs with it. An empty optional stands for a clipboard with
  // nothing on it.
  GameStart(const std::filesystem::path& dir, std::optional<std::string>& clipboard) : world(3, dir) {
    brimvale::Clipboard::SetBackend({[&clipboard](const std::string& text) {
                                       clipboard = text;
                                       return true;
                                     },
                                     [&clipboard] { return clipboard; }});
    world.BootGame();
    world.Step(6.0);
    // Looked up only after the boot has been stepped through, because the widgets belong to the
    // field scene. The introduction is switched off so that it does not cover the buttons the
    // tests tap.
    widgets = FieldHudWidgets::Find();
    widgets->introduction->SetActive(false);
  }

  // Asks for the instance on each call, so the same accessor still works after a restart has
  // rebuilt the scene; a reference kept from before the restart would not be sure to.
  ResourceManager& resources() { return *ResourceManager::Instance(); }
  void OpenOptions() {
    widgets->optionsWindow->Show();
    world.Step(0.2);
  }
  void Press(const engine::Ref<engine::ui::Button>& button) {
    world.Click(*button);
    world.Step(0.2);
  }
  // The field scene started again, as after a deletion or an import.
  bool Restarted(int scenesBefore) {
    for (int i = 0; i < 40 && builds() == scenesBefore; ++i) world.Step(0.25);
    world.Step(6.0);
    widgets = FieldHudWidgets::Find();
    if (widgets) widgets->introduction->SetActive(false);
    return builds() > scenesBefore;
  }
  int builds() const { return loads_; }

  testing_support::TestWorld world;
  FieldHudWidgets* widgets = nullptr;

 private:
  // Declared before loaded_, so it is ready before the callback can fire and outlives the
  // subscription on destruction. Both are initialised before the constructor body runs, so scenes
  // activated by BootGame are counted too; compare counts with an earlier reading, not with zero.
  int loads_ = 0;
  engine::Subscription loaded_ = engine::SceneManager::activeSceneChanged().Connect([this](engine::Scene&) { ++loads_; });
};

// Both members outlive the GameStart objects made inside a test, which is what lets a second start
// find the first one's files and clipboard text.
class SettingsScenario : public ::testing::Test {
 protected:
  testing_support::KeptDataDir dir{"settings"};
  std::optional<std::string> clipboard;
};

TEST_F(SettingsScenario, SwitchingMusicAndSoundOffSilencesThemAndTheyStayOffAfterARestart) {
  {
    GameStart game(dir.path(), clipboard);
    EXPECT_TRUE(game.widgets->options.sfx->isOn());
    EXPECT_TRUE(game.widgets->options.music->isOn());
    // 0 dB leaves the music at its full level; -80 dB, expected below, is the level the switches
    // use for silence.
    EXPECT_EQ(MixerDb("MusicVolume"), 0.0f);
    game.OpenOptions();
    game.world.Click(*game.widgets->options.music);
    game.world.Click(*game.widgets->options.sfx);
    game.world.Step(0.2);
    EXPECT_FALSE(game.widgets->options.music->isOn());
    EXPECT_EQ(MixerDb("MusicVolume"), -80.0f);
    EXPECT_EQ(MixerDb("SFXVolume"), -80.0f);
    // The save has to happen while this run is alive. The closing brace then ends the run, so what
    // the next start shows can only have come from the data directory.
    SaveManager::ProcessSave(false);
  }
  GameStart again(dir.path(), clipboard);
  EXPECT_FALSE(again.widgets->options.music->isOn());
  EXPECT_FALSE(again.widgets->options.sfx->isOn());
  // Notifications were not touched, so this shows that the two audio switches are saved apart from
  // the third.
  EXPECT_TRUE(again.widgets->options.notifications->isOn());
  EXPECT_EQ(MixerDb("MusicVolume"), -80.0f);
  EXPECT_EQ(MixerDb("SFXVolume"), -80.0f);
  // Switching music on again in the second run shows that the restored state is a live setting:
  // the level goes from -80 back to 0 dB.
  again.OpenOptions();
  again.world.Click(*again.widgets->options.music);
  again.world.Step(0.1);
  EXPECT_EQ(MixerDb("MusicVolume"), 0.0f);
}

TEST_F(SettingsScenario, TheReminderSwitchReachesTheRemindersAndIsKeptAcrossARestart) {
  {
    GameStart game(dir.path(), clipboard);
    ASSERT_NE(brimvale::NotificationHandler::Instance(), nullptr);
    EXPECT_TRUE(brimvale::NotificationHandler::Instance()->NotificationsActive());
    game.OpenOptions();
    game.world.Click(*game.widgets->options.notifications);
    game.world.Step(0.1);
    // The handler is asked directly, because the toggle could flip on screen without the reminders
    // hearing of it.
    EXPECT_FALSE(brimvale::NotificationHandler::Instance()->NotificationsActive());
    SaveManager::ProcessSave(false);
  }
  GameStart again(dir.path(), clipboard);
  EXPECT_FALSE(again.widgets->options.notifications->isOn());
  EXPECT_FALSE(brimvale::NotificationHandler::Instance()->NotificationsActive())
      << "the saved switch is applied to the new run's reminders";
}

TEST_F(SettingsScenario, TheOptionsWindowShowsTheBuildsVersion) {
  GameStart game(dir.path(), clipboard);
  EXPECT_EQ(game.widgets->options.version->text, std::string("Version ") + brimvale::GameVersion());
}

TEST_F(SettingsScenario, DeletingWhileSignedOutRemovesEveryRecordAndStartsANewPlayer) {
  GameStart game(dir.path(), clipboard);
  game.resources().SetResource(Resource::Gems, 250);
  game.resources().SetResource(Resource::Gold, 98765);
  SaveManager::ProcessSave(false);
  // Two set-aside copies of damaged records are planted, one with a number after the suffix, along
  // with a key the game does not own. Deletion has to find the first two by pattern and still
  // leave the last, so emptying the whole store would fail this test.
  auto& prefs = platform::PreferencesStore::Shared();
  prefs.Set("ResourcesSaveKey.unreadable", "{\"gold\":");
  prefs.Set("TutorialSaveData.unreadable.2", "broken");
  prefs.Set("SomeoneElsesKey", "kept");

  game.OpenOptions();
  game.Press(game.widgets->options.deleteData);
  ASSERT_TRUE(Shown(game.widgets->options.deleteConfirm));
  EXPECT_EQ(game.widgets->options.deleteConfirmText->text, brimvale::OptionsWindow::DeleteConfirmText(false));
  const int before = game.builds();
  game.Press(game.widgets->options.deleteConfirmButton);
  ASSERT_TRUE(game.Restarted(before));

  // A new player starts with 300 gold and no gems, so these amounts show a fresh start and not
  // just a cleared balance.
  EXPECT_EQ(game.resources().GetAmount(Resource::Gold), 300.0);
  EXPECT_EQ(game.resources().GetAmount(Resource::Gems), 0.0);
  for (const auto& key : prefs.Keys()) {
    EXPECT_EQ(key.find(".unreadable"), std::string::npos) << key;
  }
  EXPECT_EQ(prefs.Get("SomeoneElsesKey"), "kept");
}

TEST_F(SettingsScenario, ACancelledDeletionChangesNothing) {
  GameStart game(dir.path(), clipboard);
  game.resources().SetResource(Resource::Gems, 40);
  game.OpenOptions();
  game.Press(game.widgets->options.deleteData);
  // The cancel button is reached by object names, so renaming Panel or Cancel in the popup breaks
  // this lookup.
  auto* cancel = game.widgets->options.deleteConfirm->gameObject().FindChild("Panel")->FindChild("Cancel");
  game.world.Click(*cancel->GetComponent<engine::ui::Button>());
  game.world.Step(1.0);
  EXPECT_FALSE(Shown(game.widgets->options.deleteConfirm));
  EXPECT_EQ(game.resources().GetAmount(Resource::Gems), 40.0);
}

TEST_F(SettingsScenario, AnExportReadBackIntoAFreshDataFolderGivesTheSameGame) {
  std::string exported;
  {
    GameStart game(dir.path(), clipboard);
    game.resources().SetResource(Resource::Gems, 123);
    game.resources().SetResource(Resource::Gold, 4567);
    game.widgets->gemStoreWindow->Show();
    auto* store = dynamic_cast<brimvale::IAPStoreManager*>(game.widgets->gemStoreWindow.get());
    store->AddEarningsMultiplier(0.1f);
    game.OpenOptions();
    game.Press(game.widgets->options.exportSave);
    ASSERT_TRUE(clipboard);
    exported = *clipboard;
    // One export delivers the same text twice, to the clipboard and to a file. No ProcessSave
    // comes before it, so the export itself has to pick up the amounts set just above.
    EXPECT_EQ(vorn::save::SaveExport::ReadFile(), exported);
  }
  // A second directory under its own name keeps the first run's records out of reach. The 300 gold
  // checked below proves that this run began as a new player, so the later 4567 can only come from
  // the import.
  testing_support::KeptDataDir fresh("settings-fresh");
  GameStart other(fresh.path(), clipboard);
  EXPECT_EQ(other.resources().GetAmount(Resource::Gold), 300.0);
  other.OpenOptions();
  other.Press(other.widgets->options.importSave);
  ASSERT_TRUE(Shown(other.widgets->options.importConfirm));
  const int before = other.builds();
  other.Press(other.widgets->options.importFromClipboard);
  ASSERT_TRUE(other.Restarted(before));
  EXPECT_EQ(other.resources().GetAmount(Resource::Gold), 4567.0);
  EXPECT_EQ(other.resources().GetAmount(Resource::Gems), 123.0);
  auto* store = dynamic_cast<brimvale::IAPStoreManager*>(other.widgets->gemStoreWindow.get());
  // The bought multiplier is stored by the shop and not with the resources, so this checks that
  // the export covers more than one record.
  EXPECT_FLOAT_EQ(store->BoughtEarningsMultiplier(), 0.1f);
}

TEST_F(SettingsScenario, ADamagedSaveIsRefusedAndNothingStoredChanges) {
  GameStart game(dir.path(), clipboard);
  game.resources().SetResource(Resource::Gems, 77);
  SaveManager::ProcessSave(false);
  auto& prefs = platform::PreferencesStore::Shared();
  // Read after the save, so the comparison in the loop is against a record written with the 77
  // gems.
  const auto storedBefore = prefs.Get("ResourcesSaveKey");
  const std::string good = vorn::save::SaveExport::ExportText();
  auto damaged = nlohmann::json::parse(good);
  // The outer text stays valid JSON and only the gold inside one record turns from a number into a
  // word, so refusing it takes a look inside the record.
  damaged["records"]["ResourcesSaveKey"] = "{\"gold\":\"lots\"}";
  // The cases fail at different depths: nothing at all, text that is not JSON, a right format name
  // with no records, one bad record, and a good export cut in half.
  const std::string cases[] = {"", "not a save", "{\"format\":\"BrimvaleSave\"}", damaged.dump(),
                               good.substr(0, good.size() / 2)};
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    clipboard = text.empty() ? std::nullopt : std::optional<std::string>(text);
    game.OpenOptions();
    game.Press(game.widgets->options.importSave);
    const int before = game.builds();
    game.Press(game.widgets->options.importFromClipboard);
    game.world.Step(1.0);
    // No new scene may start, and both the stored record and the running game must keep their
    // values; checking only one would miss a half-applied import.
    EXPECT_EQ(game.builds(), before);
    EXPECT_EQ(prefs.Get("ResourcesSaveKey"), storedBefore);
    EXPECT_EQ(game.resources().GetAmount(Resource::Gems), 77.0);
  }
  // Called directly to reach the message, which has to name the damaged record.
  const auto refused = vorn::save::SaveExport::Import(damaged.dump());
  EXPECT_FALSE(refused.imported);
  EXPECT_EQ(refused.message, "This save cannot be read (record \"ResourcesSaveKey\" is damaged). Nothing was changed.");
}

TEST_F(SettingsScenario, TheRatingPromptOpensOnceAFirstLevelFiveCreatureAppears) {
  {
    GameStart game(dir.path(), clipboard);
    auto* feedback = brimvale::ObjectFinder::FindObjectOfType<brimvale::FeedbackScreen>();
    ASSERT_NE(feedback, nullptr);
    auto* stats = brimvale::StatTracking::Instance();
    // Level 4 is one short of the trigger and must not open the prompt; the same stat at 5 does,
    // once no window or popup is in the way.
    stats->SetStat("MaxFireCreatureLevel", 4.0);
    game.world.Step(1.0);
    EXPECT_FALSE(Shown(feedback->feedbackDisplay));
    game.widgets->gemStoreWindow->Show();
    stats->SetStat("MaxFireCreatureLevel", 5.0);
    game.world.Step(1.0);
    EXPECT_FALSE(Shown(feedback->feedbackDisplay)) << "waits while a window is open";
    game.widgets->gemStoreWindow->Hide();
    game.world.Step(0.5);
    // The new creature's unlock popup comes first; the prompt waits for it to close.
    auto* popups = brimvale::UIManager::instance();
    ASSERT_TRUE(popups->IsPopupShowing());
    EXPECT_FALSE(Shown(feedback->feedbackDisplay));
    popups->Back();
    game.world.Step(0.5);
    ASSERT_TRUE(Shown(feedback->feedbackDisplay));

    // Toggles count from 0, so tapping index 2 lights 0, 1 and 2 (three stars) and gives a rating
    // of 2. That leads to the thanks screen and not to the store.
    game.world.Click(*feedback->allToggles[2]);
    game.world.Step(0.2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(feedback->allToggles[i]->isOn(), i <= 2) << i;
    EXPECT_EQ(feedback->GetRating(), 2);
    EXPECT_TRUE(Shown(feedback->thanksScreen));
    EXPECT_FALSE(Shown(feedback->storeScreen));
    EXPECT_TRUE(feedback->FeedbackCompleted);
    SaveManager::ProcessSave(false);
  }
  GameStart again(dir.path(), clipboard);
  auto* feedback = brimvale::ObjectFinder::FindObjectOfType<brimvale::FeedbackScreen>();
  EXPECT_TRUE(feedback->FeedbackCompleted);
  // A different creature now passes level five, which would be a fresh reason to ask; the saved
  // completion has to hold the prompt back.
  brimvale::StatTracking::Instance()->SetStat("MaxWaterCreatureLevel", 6.0);
  again.world.Step(1.0);
  EXPECT_FALSE(Shown(feedback->feedbackDisplay));
}

TEST_F(SettingsScenario, FiveStarsLeadOnToTheStorePage) {
  GameStart game(dir.path(), clipboard);
  auto* feedback = brimvale::ObjectFinder::FindObjectOfType<brimvale::FeedbackScreen>();
  // Opens the form directly, without the creature level that normally leads to it, since only the
  // branch after the rating matters here. Index 4 is the fifth star.
  feedback->OpenFeedbackForm();
  game.world.Step(0.5);
  ASSERT_TRUE(Shown(feedback->feedbackDisplay));
  game.world.Click(*feedback->allToggles[4]);
  game.world.Step(0.2);
  EXPECT_EQ(feedback->GetRating(), 4);
  EXPECT_TRUE(Shown(feedback->storeScreen));
  EXPECT_FALSE(Shown(feedback->thanksScreen));
}

// The store, a confirmation, the options window, the deletion confirmation and the rating
// prompt, drawn offscreen for a person to look at. Set BRIMVALE_SETTINGS_SHOTS to a folder to
// keep the pictures.
TEST_F(SettingsScenario, Screenshots) {
  auto renderer = engine::SdlRenderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  // Christmas, so the field wears its decorations.
  brimvale::HolidayManager::SetClock([] { return platform::LocalDateTime{2027, 12, 24, 18, 0, 0}; });
  GameStart game(dir.path(), clipboard);
  const char* folder = std::getenv("BRIMVALE_SETTINGS_SHOTS");
  // An unset and an empty variable are treated alike: the pictures then go to the run's own data
  // directory.
  const std::filesystem::path out = folder && *folder ? std::filesystem::path(folder) : game.world.dataDir();
  std::filesystem::create_directories(out);
  // Steps 0.6 s before drawing, so each picture shows the state a little after the change that
  // precedes it.
  const auto shoot = [&](const std::string& name) {
    game.world.Step(0.6);
    renderer->RenderFrame();
    EXPECT_TRUE(renderer->SaveScreenshot((out / (name + ".png")).string())) << name;
  };
  game.world.Step(5.0);  // the start's toasts have gone
  shoot("settings_00_field_christmas");
  game.resources().SetResource(Resource::Gems, 64);
  game.resources().CurrentIncomePerSecond = 1250.0;
  game.widgets->gemStoreWindow->Show();
  shoot("settings_01_gem_store");
  auto* store = dynamic_cast<brimvale::IAPStoreManager*>(game.widgets->gemStoreWindow.get());
  store->ShowUpgrade("InstantIncomeSmall");
  shoot("settings_02_store_confirmation");
  // Drawn by hand after 0.3 s instead of through shoot's 0.6 s, to catch an earlier moment after
  // the purchase.
  game.world.Click(*game.widgets->gemStoreConfirmBuy);
  game.world.Step(0.3);
  renderer->RenderFrame();
  EXPECT_TRUE(renderer->SaveScreenshot((out / "settings_03_store_bought_gold.png").string()));
  store->ShowUpgrade("ChestLarge");
  shoot("settings_04_store_confirmation_too_few_gems");
  brimvale::UIManager::instance()->Back();
  game.OpenOptions();
  game.world.Click(*game.widgets->options.music);
  shoot("settings_05_options");
  game.Press(game.widgets->options.deleteData);
  shoot("settings_06_delete_confirmation");
  brimvale::UIManager::instance()->Back();
  game.Press(game.widgets->options.importSave);
  shoot("settings_07_import_confirmation");
  brimvale::UIManager::instance()->Back();
  game.widgets->optionsWindow->Hide();
  auto* feedback = brimvale::ObjectFinder::FindObjectOfType<brimvale::FeedbackScreen>();
  feedback->OpenFeedbackForm();
  shoot("settings_08_feedback_prompt");
  // The stars are set and submitted in two calls so that a picture fits between them; index 2
  // gives the three stars of the file name.
  feedback->UpdateToggles(2);
  shoot("settings_09_feedback_three_stars");
  feedback->Submit();
  shoot("settings_10_feedback_thanks");
}

}  // namespace
