/*
 * Copies three on/off switches between the options menu and the save record. Apply sets them in
 * one call, while capture reads each toggle in turn and allows for one that is missing. Both use
 * options_ unchecked, so the menu must have been found first.
 */
#include "save/game/save_handler_options.h"

#include "engine/implementation_registry.h"
#include "engine/ui/toggle.h"

namespace brimvale::save {

namespace {

bool IsOn(const engine::ui::Toggle* toggle, bool fallback) { return toggle ? toggle->isOn() : fallback; }

}  // namespace

std::optional<SaveDataOptions> SaveHandlerOptions::DefaultData() {
  SaveDataOptions defaults;
  defaults.sfxToggle = true;
  defaults.musicToggle = true;
  defaults.notificationToggle = true;
  return defaults;
}

void SaveHandlerOptions::ApplyDataToGameState(const SaveDataOptions& saveData) {
  options_->SetSwitches(saveData.sfxToggle, saveData.musicToggle, saveData.notificationToggle);
}

SaveDataOptions SaveHandlerOptions::GetSaveDataFromGameState() {
  SaveDataOptions data;
  // The fallback matches DefaultData, so a toggle the menu does not have is saved with a new
  // player's setting.
  data.sfxToggle = IsOn(options_->SfxToggle(), true);
  data.musicToggle = IsOn(options_->MusicToggle(), true);
  data.notificationToggle = IsOn(options_->NotificationToggle(), true);
  return data;
}

SaveDataOptions SaveHandlerOptions::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  SaveDataOptions data;
  // An import falls back to off for a switch, where DefaultData starts with on.
  data.sfxToggle = loadedData.LoadData<bool>("sfxOn", false);
  data.musicToggle = loadedData.LoadData<bool>("musicOn", false);
  data.notificationToggle = loadedData.LoadData<bool>("notificationsOn", false);
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerOptions)

}  // namespace brimvale::save
