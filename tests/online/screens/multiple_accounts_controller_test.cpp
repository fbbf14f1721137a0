/*
 * Checks what happens when linking a Google identity is refused because another account holds it.
 * The controller signs in to that account to fetch its info, the screen shows a card for each
 * account, and the player's choice or cancel decides which account is signed in at the end. The
 * tests script the failing call, let the frames settle, tap the buttons, and compare the calls
 * sent, the events raised and the loading screen's changes. What detection sent is forgotten
 * before a choice is made, so that only the resolving calls are compared.
 */
#include "online/screens/multiple_accounts_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/accounts_screen_fixture.h"

namespace {

using namespace vorn::online_services;
using testing_support::AccountsScreenTest;
using Strings = std::vector<std::string>;

// The first two codes lead to the choice between accounts; the third serves as a failure that
// doesn't.
constexpr int kLinkedAccountAlreadyClaimed = 1012;
constexpr int kLinkedIdentifierAlreadyClaimed = 1118;
constexpr int kServiceDown = 2;

// A phone signed in to its own account whose player asks to link a Google identity that
// already has an account of its own.
class MultipleAccountsControllerTest : public AccountsScreenTest {
 protected:
  void SetUp() override {
    StartScene("android");
    SignInPrimary();
    // The loading list is emptied after the sign-in, so its first entry in a test comes from the
    // link.
    loading.clear();
  }

  // One code is scripted, so it answers one link call; the forced link sent later, while
  // resolving, goes through. The callbacks are empty because the result is read from the screen
  // and the recorded calls.
  void LinkClaimedGoogleIdentity(int code = kLinkedAccountAlreadyClaimed) {
    client->Script("LinkGoogleAccount", {code});
    Controller::LinkAccount(1, false, {}, {}, false);
    Settle();
  }

  // A plus marks a call whose flag was set: LinkGoogleAccount+ is the forced link,
  // LinkGoogleAccount the ordinary one.
  Strings SentCalls() const {
    Strings calls;
    for (const auto& s : client->sent) calls.push_back(s.call + (s.flag ? "+" : ""));
    return calls;
  }
  bool Migrated() const {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test that ignores the data after the colon.
    for (const auto& e : events)
      if (e.rfind("Migrated:", 0) == 0) return true;
    return false;
  }
  void ForgetTraffic() {
    client->sent.clear();
    events.clear();
    loading.clear();
  }
};

class MultipleAccountsDetectedTest : public MultipleAccountsControllerTest,
                                     public ::testing::WithParamInterface<int> {};

TEST_P(MultipleAccountsDetectedTest, ClaimedIdentityFetchesTheOtherAccountAndShowsBothCards) {
  LinkClaimedGoogleIdentity(GetParam());

  const auto& current = MultipleAccountsController::CurrentAuthMultipleAccountsInfo();
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(current->PrimaryAuthComponent(), &Component(0));
  EXPECT_EQ(current->RecoverableAuthComponent(), &Component(1));
  // The Google account is signed in to for its info, never created.
  EXPECT_EQ(SentCalls(), (Strings{"LinkGoogleAccount", "LoginWithGoogleAccount", "GetPlayerCombinedInfo+"}));
  EXPECT_TRUE(AccountsShown());
  EXPECT_FALSE(ErrorShown());
  EXPECT_EQ(Screen().primaryElementAccountSelect->textPlatformTitle->text, "This Device");
  EXPECT_EQ(Screen().recoverableElementAccountSelect->textPlatformTitle->text, "Google Play Games");
  // The list must have an entry before front and back are read, as both are undefined on an empty
  // vector.
  ASSERT_FALSE(loading.empty());
  EXPECT_EQ(loading.front(), "show");
  EXPECT_EQ(loading.back(), "hide");
  EXPECT_FALSE(Controller::PrimaryAccountIsActive()) << "nothing may upload while the other account is signed in";
}

INSTANTIATE_TEST_SUITE_P(ClaimedCodes, MultipleAccountsDetectedTest,
                         ::testing::Values(kLinkedAccountAlreadyClaimed, kLinkedIdentifierAlreadyClaimed));

TEST_F(MultipleAccountsControllerTest, OtherLinkFailuresLeaveTheScreenAlone) {
  client->Script("LinkGoogleAccount", {kServiceDown});
  Controller::LinkAccount(1, false, {}, {}, false);
  Settle();
  EXPECT_FALSE(MultipleAccountsController::CurrentAuthMultipleAccountsInfo().has_value());
  // No Google login follows the failed link, so the device's account stays the one signed in.
  EXPECT_EQ(SentCalls(), (Strings{"LinkGoogleAccount"}));
  EXPECT_FALSE(AccountsShown());
  EXPECT_FALSE(ErrorShown());
}

TEST_F(MultipleAccountsControllerTest, FailedFetchShowsTheError) {
  // The set-up signed in by device id, so this failure waits for the Google login that fetches the
  // other account's info.
  client->Script("LoginWithGoogleAccount", {kServiceDown});
  LinkClaimedGoogleIdentity();
  EXPECT_TRUE(ErrorShown());
  EXPECT_FALSE(AccountsShown());
  ASSERT_FALSE(loading.empty());
  EXPECT_EQ(loading.back(), "hide");
}

// The calls are compared in full and in order, so an extra request fails the case as surely as a
// missing one.
struct ResolveCase {
  const char* name;
  bool keepPrimary;
  Strings calls;
  bool migrated;
};

class MultipleAccountsResolveTest : public MultipleAccountsControllerTest,
                                    public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(MultipleAccountsResolveTest, ConfirmedCardSignsInToItsAccountAndForceLinksTheOther) {
  const auto& c = GetParam();
  LinkClaimedGoogleIdentity();
  ASSERT_TRUE(AccountsShown());
  ForgetTraffic();

  auto& card = c.keepPrimary ? *Screen().primaryElementAccountSelect : *Screen().recoverableElementAccountSelect;
  Tap(*card.selectButton);
  Tap(*Screen().confirmButton);
  Settle();

  EXPECT_EQ(SentCalls(), c.calls);
  EXPECT_EQ(Migrated(), c.migrated);
  EXPECT_FALSE(AccountsShown());
  EXPECT_FALSE(ErrorShown());
  // Detection left this false; either choice has to bring it back to true.
  EXPECT_TRUE(Controller::PrimaryAccountIsActive());
  EXPECT_FALSE(Controller::IsAuthenticating());
  ASSERT_FALSE(loading.empty());
  EXPECT_EQ(loading.front(), "show");
  EXPECT_EQ(loading.back(), "hide");
}

// Detection ends signed in to the Google account. Keeping the device therefore means signing back
// in to it before Google is force-linked, and no data migrates. Keeping Google force-links the
// device to that account, which replaces the device's former one, so its data is migrated.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultipleAccountsResolveTest,
    ::testing::Values(
        ResolveCase{"KeepThisDevice", true,
                    {"LoginWithAndroidDeviceID", "GetPlayerCombinedInfo+", "LinkGoogleAccount+", "GetPlayerCombinedInfo+"},
                    false},
        ResolveCase{"KeepTheGoogleAccount", false,
                    {"LoginWithGoogleAccount", "LinkAndroidDeviceID+", "GetPlayerCombinedInfo+"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResolveFailureCase {
  const char* name;
  bool keepPrimary;
  const char* failingCall;
};

class MultipleAccountsResolveFailureTest : public MultipleAccountsControllerTest,
                                           public ::testing::WithParamInterface<ResolveFailureCase> {};

TEST_P(MultipleAccountsResolveFailureTest, ShowsTheErrorAndHidesTheLoadingScreen) {
  const auto& c = GetParam();
  LinkClaimedGoogleIdentity();
  ForgetTraffic();
  // Scripted only after detection, which itself uses LinkGoogleAccount and LoginWithGoogleAccount;
  // set any earlier, those failures would hit the detection calls.
  client->Script(c.failingCall, {kServiceDown});
  auto& card = c.keepPrimary ? *Screen().primaryElementAccountSelect : *Screen().recoverableElementAccountSelect;
  Tap(*card.selectButton);
  Tap(*Screen().confirmButton);
  Settle();

  EXPECT_TRUE(ErrorShown());
  // This holds even when the Google login succeeded and only the device link failed: no data is
  // handed over for a half-finished choice.
  EXPECT_FALSE(Migrated());
  ASSERT_FALSE(loading.empty());
  EXPECT_EQ(loading.back(), "hide");
  EXPECT_FALSE(Controller::IsAuthenticating());
}

// For either card, one case breaks the sign-in and the other breaks the forced link after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultipleAccountsResolveFailureTest,
    ::testing::Values(ResolveFailureCase{"SignInToTheDevice", true, "LoginWithAndroidDeviceID"},
                      ResolveFailureCase{"LinkOfGoogle", true, "LinkGoogleAccount"},
                      ResolveFailureCase{"SignInToGoogle", false, "LoginWithGoogleAccount"},
                      ResolveFailureCase{"LinkOfTheDevice", false, "LinkAndroidDeviceID"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultipleAccountsControllerTest, CancelSignsInToTheDevicesAccountAgain) {
  LinkClaimedGoogleIdentity();
  ForgetTraffic();
  Tap(ButtonNamed(Screen().objectAccountsSelect, "NotNow"));
  Settle();
  // Cancelling needs a real login because fetching the info left the Google account signed in. No
  // link call is sent, so both accounts keep their identities.
  EXPECT_EQ(SentCalls(), (Strings{"LoginWithAndroidDeviceID", "GetPlayerCombinedInfo+"}));
  EXPECT_TRUE(Controller::PrimaryAccountIsActive());
  EXPECT_FALSE(AccountsShown());
  EXPECT_FALSE(Migrated());
}

}  // namespace
