#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "save/game/save_record_rules.h"
#include "save/save_data.h"

namespace brimvale::save {

// The ranks of the earlier versions, kept for records converted from them.
enum class Tier { Gold = 0, Silver = 1, Bronze = 2 };
enum class Division { I = 0, II = 1, III = 2, IV = 3, V = 4 };

}  // namespace brimvale::save

namespace vorn::serialization {
template <>
struct EnumNames<brimvale::save::Tier> {
  static constexpr std::string_view typeName = "Tier";
  static constexpr auto names = std::to_array<std::string_view>({"Gold", "Silver", "Bronze"});
};
template <>
struct EnumNames<brimvale::save::Division> {
  static constexpr std::string_view typeName = "Division";
  static constexpr auto names = std::to_array<std::string_view>({"I", "II", "III", "IV", "V"});
};
}  // namespace vorn::serialization

namespace brimvale::save {

// The player's place on the league ladder: the league and the number of tamers above them.
class SaveDataLeague : public vorn::save::SaveData<SaveDataLeague> {
 public:
  Tier _tier = Tier::Gold;
  Division _division = Division::I;
  int _rank = 0;
  std::optional<std::string> _currentLeagueID;

  // The league of the record: its own, or the one its tier and division name.
  std::string LeagueID() const;
  // Stores the league its tier and division name when it has none.
  void ConvertFromTier();

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_tier", _tier);
    v("_division", _division);
    v("_rank", _rank, brimvale::save::rules::Count());
    v("_currentLeagueID", _currentLeagueID);
  }
};

}  // namespace brimvale::save
