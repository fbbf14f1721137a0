/*
 * Declares the handler for the player's league and rank. OnSceneLoaded looks up the LeagueManager,
 * and apply and capture need that lookup to have succeeded. The merge does not use leagues_, and
 * no default is given while it is empty.
 */
#pragma once

#include <string>

#include "battle/league_manager.h"
#include "engine/object.h"
#include "save/game/save_data_league.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The place on the league ladder. Two devices merge to the higher league and the better place.
class SaveHandlerLeague : public vorn::save::SaveHandlerBrimvale<SaveDataLeague> {
 public:
  static constexpr const char* Key = "LeagueSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  std::optional<SaveDataLeague> DefaultData() override;
  void OnSceneLoaded() override { leagues_ = GetSceneComponent<leagues::LeagueManager>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(leagues_); }
  void ApplyDataToGameState(const SaveDataLeague& saveData) override;
  SaveDataLeague GetSaveDataFromGameState() override;
  SaveDataLeague ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataLeague>& desyncInfo) override;

  // Must match the key read in GetDataFromLegacyLoad, where one value holds tier, division and
  // rank.
  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"currentRankInfo"}}; }
  SaveDataLeague GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<leagues::LeagueManager> leagues_;
};

}  // namespace brimvale::save
