/*
 * Fills one account card with a title, an icon and rows of account details, and passes clicks on
 * the card's button to onButtonPressed. SetInfo may be called again with other data, because it
 * collects the labels afresh and sets the visibility of each row it finds.
 */
#include "online/screens/ui_element_account_select.h"

#include <spdlog/spdlog.h>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/auth_component.h"
#include "online/auth_platform_icon.h"

namespace vorn::online_services {

void UiElementAccountSelect::OnCreate() {
  if (selectButton) selectClicked_ = selectButton->onClick.Connect([this] { OnSelectButtonPressed(); });
}

void UiElementAccountSelect::SetInfo(AuthComponent& authComponent, const ReadableAccountInfo& readableAccountInfo) {
  textAccountInfos.clear();
  // Without a parent the list stays empty, so no row is filled.
  if (textAccountInfosParent)
    for (auto* label : textAccountInfosParent->GetComponentsInChildren<engine::ui::Text>(true))
      textAccountInfos.emplace_back(label);

  const auto& entries = readableAccountInfo.Entries();
  // Surplus entries are logged and left out: with 5 entries and 3 labels, the first 3 appear.
  if (entries.size() > textAccountInfos.size()) spdlog::error(TooManyEntriesError);

  if (textPlatformTitle)
    textPlatformTitle->text = authComponent.IsPrimaryAuth() ? PrimaryTitle : authComponent.Meta().DisplayName;

  for (std::size_t i = 0; i < textAccountInfos.size(); ++i) {
    engine::ui::Text* label = textAccountInfos[i].get();
    if (!label) continue;
    // Labels beyond the last entry are switched off, so 2 entries on 4 labels hide the last two.
    const bool used = i < entries.size();
    if (used) label->text = entries[i].first + " : " + entries[i].second;
    label->gameObject().SetActive(used);
  }

  if (imagePlatform) {
    const std::string icon = AuthPlatformIcon::PathOf(authComponent.Meta().Sprite);
    imagePlatform->sprite = icon.empty() ? fallbackPlatformSprite : icon;
  }
}

void UiElementAccountSelect::OnSelectButtonPressed() { onButtonPressed.Invoke(); }

}  // namespace vorn::online_services
