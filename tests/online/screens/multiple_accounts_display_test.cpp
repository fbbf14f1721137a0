/*
 * Checks the account cards and the panels around them without any backend request. Cards are
 * filled directly through SetInfo, while the panels are opened by handing the screen a pair of
 * components or by reporting an error. Tapping a card opens a question, confirming raises an
 * action for that card, and cancelling raises its own action and hides the panels. The actions are
 * gathered in order in choices, so a test sees both which one was raised and how often.
 */
#include "online/screens/multiple_accounts_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/accounts_screen_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/multiple_accounts_info.h"
#include "online/readable_account_info.h"

namespace {

using namespace vorn::online_services;
using testing_support::AccountsScreenTest;
using Strings = std::vector<std::string>;

constexpr const char* kTooMany =
    "Multiple account display error. There are more account info entries than text objects to display them";

// The lines a card shows, in order; hidden labels are left out.
Strings ShownLines(const UiElementAccountSelect& card) {
  // Inactive labels are gathered too and then filtered by their own active flag. The result
  // therefore doesn't depend on whether the panel around the card is showing, and in the card
  // tests that panel is never opened.
  Strings lines;
  for (auto* label : card.textAccountInfosParent->GetComponentsInChildren<engine::ui::Text>(true))
    if (label->gameObject().activeSelf()) lines.push_back(label->text);
  return lines;
}

// Summary(2) holds Label0 with "value 0" and Label1 with "value 1"; the card shows the first as
// "Label0 : value 0".
ReadableAccountInfo Summary(int entries) {
  ReadableAccountInfo info;
  for (int i = 0; i < entries; ++i) info.Set("Label" + std::to_string(i), "value " + std::to_string(i));
  return info;
}

struct CardCase {
  const char* name;
  int entries;
  Strings lines;
  bool logsError;
};

class AccountCardTest : public AccountsScreenTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(AccountCardTest, ShowsOneLinePerEntryUpToItsLabels) {
  const auto& c = GetParam();
  StartScene("desktop");
  UiElementAccountSelect& card = *Screen().primaryElementAccountSelect;
  // A card used before keeps nothing of its last account.
  card.SetInfo(Component(1), Summary(3));
  // The log is cleared so that only the second SetInfo can account for the error looked for below.
  world.ClearLog();

  card.SetInfo(Component(1), Summary(c.entries));
  EXPECT_EQ(ShownLines(card), c.lines);
  // The card has four labels whatever the number of entries: spare ones are hidden, not removed,
  // and none are added for a fifth entry.
  EXPECT_EQ(card.textAccountInfos.size(), 4u);
  EXPECT_EQ(world.LogContains(kTooMany), c.logsError);
}

// Four entries are the limit: they fill the card without an error, while a fifth is left out and
// logged. Two entries after the earlier three must hide the third line, and none must hide them
// all.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountCardTest,
    ::testing::Values(
        CardCase{"FiveEntriesOnFourLabels", 5,
                 {"Label0 : value 0", "Label1 : value 1", "Label2 : value 2", "Label3 : value 3"}, true},
        CardCase{"AsManyEntriesAsLabels", 4,
                 {"Label0 : value 0", "Label1 : value 1", "Label2 : value 2", "Label3 : value 3"}, false},
        CardCase{"FewerEntriesHideTheRest", 2, {"Label0 : value 0", "Label1 : value 1"}, false},
        CardCase{"NoEntries", 0, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The platform is part of the case because component 1 is Google Play Games on android and
// Facebook on desktop.
struct TitleCase {
  const char* name;
  const char* platform;
  int componentId;
  const char* title;
  const char* icon;
};

class AccountCardTitleTest : public AccountsScreenTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(AccountCardTitleTest, NamesTheIdentityAndShowsItsIcon) {
  const auto& c = GetParam();
  StartScene(c.platform);
  // The recoverable card is used even for the device component, which shows that the title and
  // icon follow the component passed in and not the card's place on the screen.
  UiElementAccountSelect& card = *Screen().recoverableElementAccountSelect;
  card.SetInfo(Component(c.componentId), Summary(1));
  EXPECT_EQ(card.textPlatformTitle->text, c.title);
  EXPECT_EQ(card.imagePlatform->sprite, c.icon);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountCardTitleTest,
    ::testing::Values(
        TitleCase{"PhoneDevice", "android", 0, "This Device", "art/icons/auth_platform_device.svg"},
        TitleCase{"GooglePlayGames", "android", 1, "Google Play Games", "art/icons/sprite_auth_platform_gpgs.svg"},
        TitleCase{"DesktopDevice", "desktop", 0, "This Device", "art/icons/auth_platform_device.svg"},
        TitleCase{"Facebook", "desktop", 1, "Facebook", "art/icons/sprite_auth_platform_fb.svg"}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen's panels, driven through its buttons as the player taps them.
class MultipleAccountsDisplayTest : public AccountsScreenTest {
 protected:
  // The actions are connected before the cards appear, so no choice can be missed. The account
  // infos are left empty, since these tests need only the components for the titles.
  void ShowAccounts() {
    StartScene("android");
    chosePrimary = Screen().ChosePrimaryAccountAction.Connect([this] { choices.push_back("primary"); });
    choseRecovery = Screen().ChoseRecoveryAccountAction.Connect([this] { choices.push_back("recovery"); });
    cancelled = Screen().CancelSelectAccountAction.Connect([this] { choices.push_back("cancel"); });
    Screen().OnRetrievedMultipleAccountsInfo(
        MultipleAccountsInfo(&Component(0), std::nullopt, &Component(1), std::nullopt));
    world.StepFrames(1);
  }

  Strings choices;
  // Kept as members because the subscriptions must last beyond ShowAccounts, through the taps that
  // follow.
  engine::Subscription chosePrimary, choseRecovery, cancelled;
};

TEST_F(MultipleAccountsDisplayTest, StartsWithEveryPanelHidden) {
  StartScene("android");
  // The scene has only been started here, so this is the state before any info arrives.
  EXPECT_FALSE(AccountsShown());
  EXPECT_FALSE(ConfirmationShown());
  EXPECT_FALSE(ErrorShown());
}

TEST_F(MultipleAccountsDisplayTest, RetrievedInfoFillsBothCardsAndShowsThem) {
  ShowAccounts();
  EXPECT_TRUE(AccountsShown());
  EXPECT_FALSE(ConfirmationShown());
  EXPECT_EQ(Screen().primaryElementAccountSelect->textPlatformTitle->text, "This Device");
  EXPECT_EQ(Screen().recoverableElementAccountSelect->textPlatformTitle->text, "Google Play Games");
}

// The choice is the word that the matching action adds to choices.
struct PickCase {
  const char* name;
  bool primaryCard;
  const char* choice;
};

class MultipleAccountsPickTest : public MultipleAccountsDisplayTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(MultipleAccountsPickTest, TappingACardAsksAndConfirmingReportsThatCard) {
  const auto& c = GetParam();
  ShowAccounts();
  auto& card = c.primaryCard ? *Screen().primaryElementAccountSelect : *Screen().recoverableElementAccountSelect;
  Tap(*card.selectButton);
  EXPECT_TRUE(ConfirmationShown());
  EXPECT_EQ(Screen().HasChosenPrimary(), c.primaryCard);
  EXPECT_TRUE(choices.empty()) << "a tap on a card only asks";
  // Only the title has to appear in the question, so its other wording can change without breaking
  // the test.
  EXPECT_NE(Screen().textConfirmChoice->text.find(card.textPlatformTitle->text), std::string::npos);

  Tap(*Screen().confirmButton);
  // The whole list is compared, so a second report or one for the other card fails too.
  EXPECT_EQ(choices, (Strings{c.choice}));
  EXPECT_FALSE(ConfirmationShown());
  EXPECT_TRUE(AccountsShown()) << "the cards stay until the controller has resolved";
}

INSTANTIATE_TEST_SUITE_P(Cases, MultipleAccountsPickTest,
                         ::testing::Values(PickCase{"PrimaryCard", true, "primary"},
                                           PickCase{"RecoverableCard", false, "recovery"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel name decides how the test gets to the button; a name other than confirmation or error
// means the cards themselves.
struct CancelCase {
  const char* name;
  const char* panel;   // where the cancel sits
  const char* button;
};

class MultipleAccountsCancelTest : public MultipleAccountsDisplayTest,
                                   public ::testing::WithParamInterface<CancelCase> {};

TEST_P(MultipleAccountsCancelTest, CancelReportsAndHidesEverything) {
  const auto& c = GetParam();
  ShowAccounts();
  const std::string panel = c.panel;
  engine::Ref<engine::GameObject> holder;
  if (panel == "confirmation") {
    // The question is opened from the recoverable card, yet cancelling it must report only cancel
    // and never recovery.
    Tap(*Screen().recoverableElementAccountSelect->selectButton);
    holder = Screen().objectConfirmChooseAccount;
  } else if (panel == "error") {
    Screen().OnError();
    holder = Screen().objectErrorDisplay;
  } else {
    holder = Screen().objectAccountsSelect;
  }
  // The newly opened panel gets one frame before its button is looked up and tapped.
  world.StepFrames(1);
  Tap(ButtonNamed(holder, c.button));

  EXPECT_EQ(choices, (Strings{"cancel"}));
  EXPECT_FALSE(AccountsShown());
  EXPECT_FALSE(ErrorShown());
  // The next time the cards show, they show without a stale question over them.
  Screen().DisplayAccounts(true);
  // Hiding the cards alone could leave the question active beneath them, and it would come back
  // with them; showing them again brings that out.
  EXPECT_FALSE(ConfirmationShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, MultipleAccountsCancelTest,
                         ::testing::Values(CancelCase{"WhileChoosing", "accounts", "NotNow"},
                                           CancelCase{"WhileConfirming", "confirmation", "Cancel"},
                                           CancelCase{"FromTheError", "error", "Close"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultipleAccountsDisplayTest, ErrorShowsOverTheCardsAndHideAllClearsBoth) {
  ShowAccounts();
  Screen().OnError();
  EXPECT_TRUE(ErrorShown());
  // The error doesn't replace the cards: both are active, so HideAll has two panels to clear.
  EXPECT_TRUE(AccountsShown());
  Screen().HideAll();
  EXPECT_FALSE(ErrorShown());
  EXPECT_FALSE(AccountsShown());
}

}  // namespace
