#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "online/readable_account_info.h"
#include "ui/windows/ui_canvas.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace vorn::online_services {

class MultipleAccountsInfo;
class UiElementAccountSelect;
struct RemoteUserSerializedData;

// The screen on which the player keeps one of two accounts: the two cards, a confirmation of
// the pick, and an error message. It only shows and reports; the controller resolves.
class MultipleAccountsDisplay : public vorn::ui::UiCanvas {
 public:
  static constexpr const char* TypeName = "MultipleAccountsDisplay";

  // Turns an account's stored records into the lines its card shows. Save fills it in: the
  // records are its handlers', and online sits below save. Unset, a card shows no lines.
  using AccountInfoReader = ReadableAccountInfo (*)(const RemoteUserSerializedData&);
  static AccountInfoReader readAccountInfo;

  engine::Event<> ChosePrimaryAccountAction;
  engine::Event<> ChoseRecoveryAccountAction;
  engine::Event<> CancelSelectAccountAction;

  engine::Ref<engine::GameObject> objectAccountsSelect;
  engine::Ref<engine::GameObject> objectConfirmChooseAccount;
  engine::Ref<engine::GameObject> objectErrorDisplay;
  engine::Ref<UiElementAccountSelect> primaryElementAccountSelect;
  engine::Ref<UiElementAccountSelect> recoverableElementAccountSelect;

  // Authored: the buttons, and the confirmation's text, which names the picked card.
  engine::Ref<engine::ui::Button> confirmButton;
  std::vector<engine::Ref<engine::ui::Button>> cancelButtons;
  engine::Ref<engine::ui::Text> textConfirmChoice;

  bool HasChosenPrimary() const { return hasChosenPrimary; }

  void OnRetrievedMultipleAccountsInfo(const MultipleAccountsInfo& info);
  void DisplayAccounts(bool display);
  void OnError();
  void HideAll();
  void OnCancelAccountSelectPressed();
  void OnConfirmAccountSelectPressed();

  void OnCreate() override;

 private:
  void OnPrimaryAccountSelected();
  void OnRecoverableAccountSelected();
  void ShowConfirmation(const UiElementAccountSelect* chosen);

  bool hasChosenPrimary = false;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace vorn::online_services
