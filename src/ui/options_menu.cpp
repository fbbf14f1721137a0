/*
 * Carries switch changes to the audio manager and the notification hook. Player changes arrive
 * through the toggles' events, connected in OnStart, while SetSwitches sets the toggles silently
 * and calls the same Apply functions itself. Without an audio manager, a sound change is dropped.
 */
#include "ui/options_menu.h"

#include <spdlog/spdlog.h>

#include "core/version.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/audio/audio_manager.h"
#include "ui/effects/link_opener.h"

namespace brimvale {

std::function<void(bool)>& OptionsMenu::SetNotificationsActive() {
  // One hook for the whole program, empty until someone assigns through the returned reference.
  static std::function<void(bool)> hook;
  return hook;
}

std::string OptionsMenu::VersionText() { return std::string("Version ") + GameVersion(); }

// Connected at the start, once the builder has handed over the switches; a saved state
// arrives before that through SetSwitches.
void OptionsMenu::OnStart() {
  if (versionLabel) versionLabel->text = VersionText();
  if (sfxToggle) sfxChanged = sfxToggle->onValueChanged.Connect(&OptionsMenu::ApplySfx);
  if (musicToggle) musicChanged = musicToggle->onValueChanged.Connect(&OptionsMenu::ApplyMusic);
  if (notificationToggle)
    notificationChanged = notificationToggle->onValueChanged.Connect(&OptionsMenu::ApplyNotifications);
}

void OptionsMenu::SetSwitches(bool sfx, bool music, bool notifications) {
  // Silent, so that a toggle already connected does not apply the state a second time below.
  if (sfxToggle) sfxToggle->SetIsOnWithoutNotify(sfx);
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(music);
  if (notificationToggle) notificationToggle->SetIsOnWithoutNotify(notifications);
  // Called directly because the toggles were set silently; this also works when a toggle is
  // missing.
  ApplySfx(sfx);
  ApplyMusic(music);
  ApplyNotifications(notifications);
}

void OptionsMenu::ApplySfx(bool on) {
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->ToggleSFX(on);
}

void OptionsMenu::ApplyMusic(bool on) {
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->ToggleMusic(on);
}

void OptionsMenu::ApplyNotifications(bool on) {
  // Calling an empty std::function throws, so it is tested first.
  if (auto& hook = SetNotificationsActive()) hook(on);
}

void OptionsMenu::OpenDiscord() {
  if (!LinkOpener().Open(communityLink)) spdlog::warn("Could not open the community link '{}'", communityLink);
}

}  // namespace brimvale
