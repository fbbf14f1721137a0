/*
 * Plays through account recovery against a real development backend: a second phone with its own
 * account tries to link a Google identity that the first phone's account already holds. Both
 * accounts are given different progress and uploaded, then the second phone restarts signed in to
 * Google and presses the recovery button. From there the tests read the two account cards, or
 * choose one and check which player, gold and Google link result. Waiting is done by polling with
 * a time limit, because the backend answers while frames go on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/object_finder.h"
#include "e2e/backend_fixture.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/authentication_controller.h"
#include "online/screens/multiple_accounts_controller.h"
#include "online/screens/multiple_accounts_display.h"
#include "online/screens/recovery_account_display_controller.h"
#include "online/screens/ui_element_account_select.h"
#include "online/screens/ui_element_auth_button.h"
#include "platform/data_directory.h"
#include "platform/launch_settings.h"
#include "platform/main_thread_pump.h"
#include "save/save_controller_remote.h"
#include "save/save_manager.h"
#include "scenes/field_hud_widgets.h"
#include "support/test_world.h"

namespace {

using vorn::online_services::AuthenticationController;
using vorn::online_services::MultipleAccountsController;
using vorn::online_services::MultipleAccountsDisplay;
using vorn::online_services::RecoveryAccountDisplayController;
using vorn::online_services::UiElementAccountSelect;
using testing_support::BackendFixture;
using testing_support::PumpUntil;
using testing_support::TestWorld;
using Strings = std::vector<std::string>;

// The two accounts have clearly different amounts, so gold or earnings read later show whose data
// was loaded: 777 is the second phone's, 123456 the Google player's.
constexpr const char* kGoogleUser = "gina";
constexpr double kGoogleAccountGold = 123456.0;
constexpr double kGoogleAccountGoldEarned = 2000000.0;
constexpr double kSecondPhoneGold = 777.0;
constexpr double kSecondPhoneGoldEarned = 900.0;

// One phone: its own data directory, started as often as a test likes, one start at a time.
struct Phone {
  std::filesystem::path dataDir;
};

// Two phones and one Google identity against the real development backend: the first phone's
// account holds the Google identity, the second has an account of its own and asks to link it.
class AccountRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!backend.Started()) GTEST_SKIP() << backend.failure();
    // The process id separates test programs running at the same time, and the counter separates
    // tests within one program.
    static std::atomic<int> counter{0};
    const std::string stem = "brimvale-recovery-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    first.dataDir = std::filesystem::temp_directory_path() / (stem + "-a");
    second.dataDir = std::filesystem::temp_directory_path() / (stem + "-b");
    std::filesystem::create_directories(first.dataDir);
    std::filesystem::create_directories(second.dataDir);
  }
  // This also runs after a skipped setup, when the paths are still empty and are passed over. The
  // error code overload keeps a failed removal from throwing.
  void TearDown() override {
    std::error_code ignored;
    for (const Phone* phone : {&first, &second})
      if (!phone->dataDir.empty()) std::filesystem::remove_all(phone->dataDir, ignored);
  }

  // Starts the game on the given phone and returns once it is signed in. The launch settings are
  // shared by the whole process, so they are filled in before BootGame reads them, and the
  // Facebook user is cleared. An empty googleUser starts the phone without a Google identity.
  std::unique_ptr<TestWorld> Start(const Phone& phone, const std::string& googleUser) {
    auto world = std::make_unique<TestWorld>(1, phone.dataDir);
    platform::DataDirectory::Set(phone.dataDir);
    auto& launch = platform::LaunchSettings::Current();
    launch.backendUrl = backend.BaseUrl();
    launch.platform = "android";
    launch.googleUser = googleUser;
    launch.facebookUser.clear();
    launch.headless = true;
    world->BootGame();
    const bool signedIn = PumpUntil(
        *world, [] { return AuthenticationController::IsAuthenticated() && AuthenticationController::LoadingUiEnabled(); },
        std::chrono::seconds(30));
    // A fatal ASSERT needs a function that returns void, so a failed sign-in is recorded here and
    // the world is still returned.
    EXPECT_TRUE(signedIn) << Joined(world->LogLines());
    world->StepFrames(10);
    return world;
  }

  // Gives the running game this progress and waits until the account online holds it.
  void PlayAndUpload(TestWorld& world, double gold, double goldEarned) {
    auto* resources = brimvale::ResourceManager::Instance();
    ASSERT_NE(resources, nullptr);
    resources->SetResource(brimvale::Resource::Gold, gold);
    if (auto* stats = brimvale::StatTracking::Instance()) stats->SetStat("GoldEarned", goldEarned);
    vorn::save::SaveManager::ProcessSave(true);
    // Going through an integer gives "123456"; converting the double directly would give
    // "123456.000000", which the saved text need not contain.
    const std::string goldText = std::to_string(static_cast<long long>(gold));
    bool uploaded = false;
    ASSERT_TRUE(PumpUntil(
        world,
        [&] {
          if (uploaded) return true;
          // Asks the remote save for the resources entry and looks for the gold in it. The answer
          // arrives while frames are stepped, so up to 30 frames pass before the next poll asks
          // again.
          vorn::save::SaveManager::SaveControllerRemote()->LoadSerializedEntry(
              "ResourcesSaveKey", [&](const std::string& text) { uploaded = text.find(goldText) != std::string::npos; },
              {});
          for (int i = 0; i < 30 && !uploaded; ++i) world.StepFrame();
          return uploaded;
        },
        std::chrono::seconds(20)))
        << Joined(world.LogLines());
  }

  // The first phone: a new phone of a Google player, so its account holds the Google identity.
  std::string PrepareGoogleAccount() {
    // The world is local, so this game has ended by the time the function returns and the other
    // phone can start. The player id is read before that.
    auto world = Start(first, kGoogleUser);
    const auto& info = AuthenticationController::PrimaryAccountPlayerCombinedInfo();
    EXPECT_TRUE(info && info->AccountInfo && info->AccountInfo->GoogleInfo) << "the Google identity is in the account";
    PlayAndUpload(*world, kGoogleAccountGold, kGoogleAccountGoldEarned);
    return AuthenticationController::PlayerId().value_or("");
  }

  // The second phone's first start: the player dismisses Google, so the phone gets an account.
  std::string PrepareSecondPhoneAccount() {
    auto world = Start(second, "");
    PlayAndUpload(*world, kSecondPhoneGold, kSecondPhoneGoldEarned);
    return AuthenticationController::PlayerId().value_or("");
  }

  // On the second phone, signed in to Google now: the options window's recovery button.
  void PressRecoveryButton(TestWorld& world) {
    auto* widgets = brimvale::FieldHudWidgets::Find();
    ASSERT_NE(widgets, nullptr);
    widgets->optionsButton->Click();  // under the introduction too
    world.StepFrames(3);
    auto* recovery = brimvale::ObjectFinder::FindObjectOfType<RecoveryAccountDisplayController>();
    ASSERT_NE(recovery, nullptr);
    ASSERT_EQ(recovery->CurrentState(), RecoveryAccountDisplayController::DisplayState::PrimaryAuthRecoveryNoAuth);
    // The state alone does not prove that the player can reach the button, so its visibility is
    // checked too.
    ASSERT_TRUE(recovery->authButton && recovery->authButton->gameObject().activeInHierarchy());
    // The introduction of a new game covers the field's windows; the button is pressed as such.
    recovery->authButton->button->Click();
    ASSERT_TRUE(PumpUntil(world, [] { return AccountsShown(); }, std::chrono::seconds(20))) << Joined(world.LogLines());
    world.StepFrames(2);
  }

  static MultipleAccountsDisplay* Screen() { return MultipleAccountsController::Display(); }
  static bool AccountsShown() {
    return Screen() && Screen()->objectAccountsSelect && Screen()->objectAccountsSelect->activeInHierarchy();
  }
  // Gathers the texts of the card's labels, leaving out those whose own object is switched off.
  static Strings Lines(const UiElementAccountSelect& card) {
    Strings lines;
    for (auto* label : card.textAccountInfosParent->GetComponentsInChildren<engine::ui::Text>(true))
      if (label->gameObject().activeSelf()) lines.push_back(label->text);
    return lines;
  }
  // The number after "label : " on a card, if the card shows that line.
  static std::optional<double> Number(const UiElementAccountSelect& card, const std::string& label) {
    // For "Total Gold Earned : 900" the label has 17 characters and the separator 3, so the number
    // is read from position 20. std::stod throws if no number starts there, so use this just for
    // numeric lines.
    for (const auto& line : Lines(card))
      if (line.rfind(label + " : ", 0) == 0) return std::stod(line.substr(label.size() + 3));
    return std::nullopt;
  }
  // Unlike Number, this accepts a text value such as a date, but something must follow the
  // separator.
  static bool HasLine(const UiElementAccountSelect& card, const std::string& label) {
    for (const auto& line : Lines(card))
      if (line.rfind(label + " : ", 0) == 0 && line.size() > label.size() + 3) return true;
    return false;
  }

  // Picks a card, confirms, and waits until the account screen has closed and authentication has
  // finished, since the checks that follow depend on the resulting account.
  void Choose(TestWorld& world, UiElementAccountSelect& card) {
    world.Click(*card.selectButton);
    world.StepFrames(2);
    ASSERT_TRUE(Screen()->objectConfirmChooseAccount->activeInHierarchy());
    world.Click(*Screen()->confirmButton);
    ASSERT_TRUE(PumpUntil(
        world, [] { return !AccountsShown() && !AuthenticationController::IsAuthenticating(); },
        std::chrono::seconds(20)))
        << Joined(world.LogLines());
    EXPECT_FALSE(Screen()->objectErrorDisplay->activeInHierarchy()) << Joined(world.LogLines());
  }

  // Without a resource manager the result is -1, which matches none of the expected amounts, so a
  // poll simply goes on.
  static double Gold() {
    auto* resources = brimvale::ResourceManager::Instance();
    return resources ? resources->GetAmount(brimvale::Resource::Gold) : -1.0;
  }
  static bool GoogleLinked() {
    const auto& info = AuthenticationController::PrimaryAccountPlayerCombinedInfo();
    return info && info->AccountInfo && info->AccountInfo->GoogleInfo.has_value();
  }

  static std::string Joined(const Strings& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
  }

  // Destroyed last of the three members, after the phones. The worlds are local to the tests and
  // are gone even before TearDown.
  BackendFixture backend;
  Phone first;
  Phone second;
};

// The first phone has to claim the identity before the second one asks for it, otherwise there
// would be no second account to show.
TEST_F(AccountRecoveryTest, LinkingAClaimedGoogleIdentityShowsBothAccountsSummaries) {
  ASSERT_FALSE(PrepareGoogleAccount().empty());
  ASSERT_FALSE(PrepareSecondPhoneAccount().empty());
  auto world = Start(second, kGoogleUser);
  // A fatal failure inside a helper ends just that helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(PressRecoveryButton(*world));

  const UiElementAccountSelect& phoneCard = *Screen()->primaryElementAccountSelect;
  const UiElementAccountSelect& googleCard = *Screen()->recoverableElementAccountSelect;
  EXPECT_EQ(phoneCard.textPlatformTitle->text, "This Device");
  EXPECT_EQ(googleCard.textPlatformTitle->text, "Google Play Games");
  EXPECT_TRUE(HasLine(phoneCard, "Last Save")) << Joined(Lines(phoneCard));
  EXPECT_TRUE(HasLine(googleCard, "Last Save")) << Joined(Lines(googleCard));
  const auto phoneEarned = Number(phoneCard, "Total Gold Earned");
  const auto googleEarned = Number(googleCard, "Total Gold Earned");
  ASSERT_TRUE(phoneEarned && googleEarned) << Joined(Lines(phoneCard)) << Joined(Lines(googleCard));
  // The bounds leave room for gold earned while the game runs. With 900 against 2000000, swapped
  // or repeated cards would still fail.
  EXPECT_GE(*googleEarned, kGoogleAccountGoldEarned);
  EXPECT_LT(*phoneEarned, kGoogleAccountGoldEarned) << "each card shows its own account";
  EXPECT_FALSE(world->LogContains("Multiple account display error"));
}

TEST_F(AccountRecoveryTest, KeepingTheGoogleAccountMovesThePhoneIntoItAndLoadsItsGame) {
  const std::string googleAccount = PrepareGoogleAccount();
  const std::string phoneAccount = PrepareSecondPhoneAccount();
  ASSERT_NE(googleAccount, phoneAccount);
  auto world = Start(second, kGoogleUser);
  // Confirms that the phone still has its own game before the switch, so the later amount must
  // come from the other account.
  ASSERT_EQ(Gold(), kSecondPhoneGold);
  ASSERT_NO_FATAL_FAILURE(PressRecoveryButton(*world));

  ASSERT_NO_FATAL_FAILURE(Choose(*world, *Screen()->recoverableElementAccountSelect));
  // The Google account's records replace the phone's game, which starts its field again.
  ASSERT_TRUE(PumpUntil(*world, [] { return Gold() == kGoogleAccountGold; }, std::chrono::seconds(20)))
      << "gold " << Gold() << "\n" << Joined(world->LogLines());
  EXPECT_EQ(AuthenticationController::PlayerId().value_or(""), googleAccount);
  EXPECT_TRUE(GoogleLinked());
  // Ends this game before the phone is started again on the same data directory.
  world.reset();

  // From now on the phone signs in by itself to the Google account.
  auto again = Start(second, "");
  EXPECT_EQ(AuthenticationController::PlayerId().value_or(""), googleAccount);
  EXPECT_EQ(Gold(), kGoogleAccountGold);
}

// The opposite choice: the player id and gold stay those of the second phone, and the Google link
// moves over from the first account.
TEST_F(AccountRecoveryTest, KeepingThisDeviceMovesTheGoogleIdentityAndKeepsThePhonesGame) {
  const std::string googleAccount = PrepareGoogleAccount();
  const std::string phoneAccount = PrepareSecondPhoneAccount();
  auto world = Start(second, kGoogleUser);
  ASSERT_NO_FATAL_FAILURE(PressRecoveryButton(*world));

  ASSERT_NO_FATAL_FAILURE(Choose(*world, *Screen()->primaryElementAccountSelect));
  // Gives the game two more seconds, so that a late load of the other account's records would show
  // in the gold check.
  world->Step(2.0);
  EXPECT_EQ(AuthenticationController::PlayerId().value_or(""), phoneAccount);
  EXPECT_TRUE(GoogleLinked()) << "the Google identity now belongs to the phone's account";
  EXPECT_EQ(Gold(), kSecondPhoneGold);
  auto* recovery = brimvale::ObjectFinder::FindObjectOfType<RecoveryAccountDisplayController>();
  ASSERT_NE(recovery, nullptr);
  EXPECT_EQ(recovery->CurrentState(), RecoveryAccountDisplayController::DisplayState::PrimaryAndRecoveryAuth);
  world.reset();

  // The first phone still signs in to its own account, which no longer holds the Google identity.
  auto firstAgain = Start(first, "");
  EXPECT_EQ(AuthenticationController::PlayerId().value_or(""), googleAccount);
  EXPECT_FALSE(GoogleLinked());
}

}  // namespace
