/*
 * Shows two account cards, remembers which one was tapped, asks for confirmation and reports the
 * decision as an event. Data comes in through OnRetrievedMultipleAccountsInfo, which fills the
 * cards and opens the panel; button presses go out through the three actions. A tap on a card only
 * sets hasChosenPrimary and opens the confirmation, so nothing is decided until the confirm button
 * is pressed.
 */
#include "online/screens/multiple_accounts_display.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/multiple_accounts_info.h"
#include "online/playfab_helper.h"
#include "online/remote_user_serialized_data.h"
#include "online/screens/ui_element_account_select.h"

namespace vorn::online_services {

// Starts null, so cards can be shown before a reader is installed; they then carry the platform
// but no progress lines.
MultipleAccountsDisplay::AccountInfoReader MultipleAccountsDisplay::readAccountInfo = nullptr;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void FillCard(const engine::Ref<UiElementAccountSelect>& card, AuthComponent* component,
              const MultipleAccountsInfo::CombinedInfo& combinedInfo) {
  if (!card || !component) return;
  // An account without combined info is treated as one without records, and its card is still
  // filled.
  const auto userData = vorn::playfab::helper::PlayFabHelper::ConvertPlayFabUserDataToSerializedData(
      combinedInfo ? combinedInfo->UserData : std::nullopt);
  const auto reader = MultipleAccountsDisplay::readAccountInfo;
  card->SetInfo(*component, reader ? reader(userData) : ReadableAccountInfo{});
}

}  // namespace

void MultipleAccountsDisplay::OnCreate() {
  if (primaryElementAccountSelect)
    subscriptions_.push_back(
        primaryElementAccountSelect->onButtonPressed.Connect([this] { OnPrimaryAccountSelected(); }));
  if (recoverableElementAccountSelect)
    subscriptions_.push_back(
        recoverableElementAccountSelect->onButtonPressed.Connect([this] { OnRecoverableAccountSelected(); }));
  if (confirmButton) subscriptions_.push_back(confirmButton->onClick.Connect([this] { OnConfirmAccountSelectPressed(); }));
  // The shipped template adds three of these: "Not now" on the accounts panel, "Cancel" on the
  // confirmation and "Close" on the error. All three end the whole choice.
  for (const auto& cancel : cancelButtons)
    if (cancel) subscriptions_.push_back(cancel->onClick.Connect([this] { OnCancelAccountSelectPressed(); }));
  // Keeps the panels out of sight until there are accounts or an error to show.
  HideAll();
}

// The confirmation keeps its visibility: it sits inside the accounts panel and goes with it.
void MultipleAccountsDisplay::HideAll() {
  SetShown(objectAccountsSelect, false);
  SetShown(objectErrorDisplay, false);
}

void MultipleAccountsDisplay::OnPrimaryAccountSelected() {
  // Set before the confirmation opens, because the confirm button reads nothing but this flag.
  hasChosenPrimary = true;
  ShowConfirmation(primaryElementAccountSelect.get());
}

void MultipleAccountsDisplay::OnRecoverableAccountSelected() {
  hasChosenPrimary = false;
  ShowConfirmation(recoverableElementAccountSelect.get());
}

void MultipleAccountsDisplay::ShowConfirmation(const UiElementAccountSelect* chosen) {
  // A card titled "Device" gives "The progress of Device stays on this device and with your
  // sign-in; the other is left behind." If a reference is missing, the old text stays and the
  // confirmation still opens.
  if (textConfirmChoice && chosen && chosen->textPlatformTitle)
    textConfirmChoice->text = "The progress of " + chosen->textPlatformTitle->text +
                              " stays on this device and with your sign-in; the other is left behind.";
  SetShown(objectConfirmChooseAccount, true);
}

void MultipleAccountsDisplay::OnRetrievedMultipleAccountsInfo(const MultipleAccountsInfo& info) {
  FillCard(primaryElementAccountSelect, info.PrimaryAuthComponent(), info.PrimaryCombinedInfo());
  FillCard(recoverableElementAccountSelect, info.RecoverableAuthComponent(), info.RecoverableCombinedInfo());
  // Comes after both cards are filled, so the panel does not open with the content of an earlier
  // conflict.
  SetShown(objectAccountsSelect, true);
}

// Leaves the accounts panel as it is: a failed fetch shows the error alone, while a failed resolve
// shows it with the cards still open.
void MultipleAccountsDisplay::OnError() { SetShown(objectErrorDisplay, true); }

void MultipleAccountsDisplay::DisplayAccounts(bool display) { SetShown(objectAccountsSelect, display); }

void MultipleAccountsDisplay::OnConfirmAccountSelectPressed() {
  // Closes only the confirmation. The cards stay until the controller reports success through
  // HideAll, so a failed attempt leaves them there.
  SetShown(objectConfirmChooseAccount, false);
  if (hasChosenPrimary)
    ChosePrimaryAccountAction.Invoke();
  else
    ChoseRecoveryAccountAction.Invoke();
}

// A cancelled pick must not come back, already confirming, the next time the accounts show.
void MultipleAccountsDisplay::OnCancelAccountSelectPressed() {
  CancelSelectAccountAction.Invoke();
  HideAll();
  SetShown(objectConfirmChooseAccount, false);
}

}  // namespace vorn::online_services
