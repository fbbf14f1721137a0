/*
 * Translates a place on the league ladder between LeagueManager and the save record, and brings
 * older records into the current form. A record names its league by id or, if it lacks one, by
 * tier and division, so reads go through LeagueID(), and ConvertFromTier stores the derived id.
 * Apply checks the league and caps the rank before handing them to the manager. A merge can work
 * without a manager in the scene, provided the league data has been imported.
 */
#include "save/game/save_handler_league.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/data/data_importer.h"
#include "engine/implementation_registry.h"
#include "save/game/legacy_enum.h"
#include "save/legacy_text.h"

namespace brimvale::save {

std::string SaveDataLeague::LeagueID() const {
  // A stored id takes precedence; tier and division count only in records without one.
  if (_currentLeagueID) return *_currentLeagueID;
  if (_tier == Tier::Gold) return "SilverI";
  return std::string(EnumToString(_tier)) + std::string(EnumToString(_division));
}

void SaveDataLeague::ConvertFromTier() {
  // An id already present is kept, so a second call changes nothing.
  if (!_currentLeagueID) _currentLeagueID = LeagueID();
}

namespace {

// The ladder of the shipped league data, for a merge while no league manager is in the scene.
std::optional<std::string> CompareOnLadder(const std::string& a, const std::string& b) {
  if (auto* manager = leagues::LeagueManager::Instance()) return manager->CompareLeagues(a, b);
  // There is nothing to build a ladder from yet, so the caller has to settle the league itself.
  if (!DataImporter::IsInitialised()) return std::nullopt;
  leagues::LeagueManager ladder;
  ladder.Initialise(DataImporter::Data().storedLeagueData);
  return ladder.CompareLeagues(a, b);
}

}  // namespace

std::optional<SaveDataLeague> SaveHandlerLeague::DefaultData() {
  // The first league and its size come from the manager, so without one there is no default to
  // give.
  if (!leagues_) return std::nullopt;
  SaveDataLeague defaults;
  defaults._currentLeagueID = leagues_->FirstLeagueID;
  // The tamer count doubles as the bottom rank: in a league of 20 a new player starts at 20.
  defaults._rank = leagues_->TamerCount(leagues_->FirstLeagueID);
  return defaults;
}

void SaveHandlerLeague::ApplyDataToGameState(const SaveDataLeague& saveData) {
  std::string league = saveData.LeagueID();
  int rank = saveData._rank;
  // A league this build does not have (a record of another build, or an edited one) would
  // leave the player without opponents: they start over at the bottom of the first league.
  if (!leagues_->GetLeague(league)) {
    spdlog::warn("{}: league \"{}\" is not on the ladder; starting at the bottom of \"{}\"", Key, league,
                 leagues_->FirstLeagueID);
    league = leagues_->FirstLeagueID;
    rank = leagues_->TamerCount(league);
  }
  // Caps a rank beyond the league's end: 25 in a league of 20 tamers becomes 20.
  leagues_->SetLeagueInfo(league, std::min(rank, leagues_->TamerCount(league)));
}

SaveDataLeague SaveHandlerLeague::GetSaveDataFromGameState() {
  SaveDataLeague data;
  data._currentLeagueID = leagues_->CurrentLeagueID();
  data._rank = leagues_->CurrentRanking();
  return data;
}

SaveDataLeague SaveHandlerLeague::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataLeague>& desyncInfo) {
  SaveDataLeague merged = desyncInfo.LocalSaveData;
  merged.ConvertFromTier();
  const std::string local = desyncInfo.LocalSaveData.LeagueID();
  const std::string remote = desyncInfo.RemoteSaveData.LeagueID();
  // With no ladder to compare on, the local league stands.
  merged._currentLeagueID = CompareOnLadder(local, remote).value_or(local);
  // A smaller number is the better place. The ranks are compared whatever their leagues: 12 and 7
  // give 7.
  merged._rank = std::min(desyncInfo.LocalSaveData._rank, desyncInfo.RemoteSaveData._rank);
  return merged;
}

// "tier:division:rank"; an empty value is the start of the ladder.
SaveDataLeague SaveHandlerLeague::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  const std::string text = loadedData.LoadData<std::string>("currentRankInfo", "");
  if (text.empty()) {
    // DefaultData is empty while no manager has been found; a plain record is returned then.
    if (auto defaults = DefaultData()) return *defaults;
    return SaveDataLeague{};
  }
  const auto parts = LegacyText::Split(text, ':');
  // Checked before the parts are indexed: "1:2" throws here, while "1:2:15" goes on with 15 as its
  // rank.
  if (parts.size() != 3) throw vorn::save::LegacyParseError("'" + text + "' is not tier:division:rank");
  SaveDataLeague data;
  data._tier = LegacyEnum<Tier>(parts[0]);
  data._division = LegacyEnum<Division>(parts[1]);
  data._rank = LegacyText::ToInt(parts[2]);
  data.ConvertFromTier();
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerLeague)

}  // namespace brimvale::save
