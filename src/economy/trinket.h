#pragma once

#include <string>
#include <string_view>

#include "core/data/trinket_manager_data.h"
#include "core/shared_types.h"
#include "engine/event.h"

namespace brimvale {

// One trinket of the player: a level (0 = locked) and the pieces held towards the next one.
class Trinket {
 public:
  Trinket(int id, const TrinketData& data);

  int ID = 0;
  std::string Icon;  // sprite path of the icon
  TrinketModifier StatType = TrinketModifier::GrassPower;
  int Level = 0;
  int XP = 0;

  // Raised on every change of level, pieces or equipped state.
  engine::Event<> onTrinketUpdate;
  // Raised when a locked trinket receives its first pieces.
  engine::Event<> onTrinketUnlock;

  const std::string& GetEffectString() const { return effectString; }
  float BoostAmountPerLevel() const { return boostAmountPerLevel; }
  bool Equipped() const { return equipped; }
  void SetEquipped(bool value);

  int XPRequiredToLevelUp() const { return 3 * Level; }
  float CurrentBoostValue() const { return boostAmountPerLevel * static_cast<float>(Level); }
  bool LevelUpAvailable() const { return XP >= XPRequiredToLevelUp(); }

  void AddXP(int amount);
  // One level per call; surplus pieces stay.
  void LevelUp();
  void SetProgress(int level, int xp);

  // "level:pieces", for example "3:2".
  std::string GetDataString() const;
  // Reads GetDataString's text back; a text of another shape changes nothing and returns false.
  bool Parse(std::string_view from);

 private:
  std::string effectString;
  float boostAmountPerLevel = 0.0f;
  bool equipped = false;
};

}  // namespace brimvale
