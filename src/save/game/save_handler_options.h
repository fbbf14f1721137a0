/*
 * Declares the handler for the player's sound, music and notification switches. The menu found at
 * scene load is the source for capture and the target for apply, and CanCurrentlyReadGameState is
 * false while it is missing. In a merge the remote copy and the base are ignored.
 */
#pragma once

#include <string>

#include "engine/object.h"
#include "save/game/save_data_options.h"
#include "save/save_handler_brimvale.h"
#include "ui/options_menu.h"

namespace brimvale::save {

// Sound, music and reminders: a choice made on this device, so this device's copy stands.
class SaveHandlerOptions : public vorn::save::SaveHandlerBrimvale<SaveDataOptions> {
 public:
  static constexpr const char* Key = "SaveDataOptions";

  std::string DataKey() const override { return Key; }

 protected:
  std::optional<SaveDataOptions> DefaultData() override;
  void OnSceneLoaded() override { options_ = GetSceneComponent<OptionsMenu>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(options_); }
  void ApplyDataToGameState(const SaveDataOptions& saveData) override;
  SaveDataOptions GetSaveDataFromGameState() override;
  SaveDataOptions ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataOptions>& desyncInfo) override {
    return desyncInfo.LocalSaveData;
  }

  // These are the three keys GetDataFromLegacyLoad reads; a switch added there needs its key here
  // too.
  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override {
    return {{"sfxOn", "musicOn", "notificationsOn"}};
  }
  SaveDataOptions GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<OptionsMenu> options_;
};

}  // namespace brimvale::save
