#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/progression_manager_data.h"
#include "core/progression/color_rgba.h"
#include "core/progression/creature_info.h"
#include "core/progression/power_level_progression.h"
#include "core/shared_types.h"

namespace brimvale {

// Creature kinds and power levels per element, loaded once per process from
// CreatureProgression.json and DragonData.json.
//
// Identifier = power * 1000 + index; absolute level = index + power * (N - 1), where N is the
// element's number of kinds. Index 0 exists only at power 0.
class ProgressionData {
 public:
  // Designer data of CreatureProgression.json.
  std::vector<std::string> powerLevelPrefixes;  // by power level; entry 0 is unused
  std::vector<std::string> typeIconsPlain;      // picture paths by ElementType
  std::vector<std::string> typeIconsMedal;
  std::vector<ColorRgba> elementColors;
  float statScaling = 0.0f;
  float attackBaseStat = 0.0f;
  float defenceBaseStat = 0.0f;
  std::vector<PowerLevelProgression> powerLevelProgressions;

  // Built from the data.
  std::map<ElementType, std::vector<CreatureInfo>> progressionDictionary;
  std::map<ElementType, PowerLevelProgression> powerLevelDictionary;

  template <class V>
  void Fields(V& v) {
    v("powerLevelPrefixes", powerLevelPrefixes);
    v("typeIconsPlain", typeIconsPlain);
    v("typeIconsMedal", typeIconsMedal);
    v("elementColors", elementColors);
    v("statScaling", statScaling);
    v("attackBaseStat", attackBaseStat);
    v("defenceBaseStat", defenceBaseStat);
    v("powerLevelProgressions", powerLevelProgressions);
  }

  // Reads the asset and builds its power-level lookup; throws SerializationError naming
  // `context` for a broken asset.
  static ProgressionData ReadAsset(std::string_view json, std::string_view context = "CreatureProgression");
  // Hands icons and colours to DragonHelper and becomes Instance().
  static ProgressionData& Install(ProgressionData data);
  static ProgressionData& LoadAsset(std::string_view json, std::string_view context = "CreatureProgression") {
    return Install(ReadAsset(json, context));
  }
  // The loaded progression, or null before start-up has loaded it.
  static ProgressionData* Instance();
  static void Unload();

  // Builds the power-level lookup; an element listed twice is an error.
  void OnAssetLoaded(std::string_view context = "CreatureProgression");
  // One CreatureInfo per record in file order, numbered per element. A record whose element
  // or special attack type does not exist is an error naming `context`.
  void InitialiseDragons(const ProgressionManagerData& data, std::string_view context = "DragonData");

  const CreatureInfo& GetObjectForLevel(int id, ElementType t) const;
  const std::string& GetModelFromID(int id, ElementType et) const;
  int GetLevelFromID(int id, ElementType et) const;
  int GetIDFromLevel(int level, ElementType et) const;
  int GetNumberOfLevels(ElementType t) const;
  int GetNumberOfKinds(ElementType t) const;
  int GetNumberOfPowerLevels(ElementType t) const;
  // Whether `id` names a creature of the element: a kind it has at a power level it reaches.
  bool IsCreatureID(int id, ElementType t) const;
  const std::string& GetPrefix(int id) const;
  // Null when the element has no entry for the identifier's power level.
  const PowerLevelObjectHolder* GetPowerLevelObject(int id, ElementType t) const;
  // Name with the power-level prefix from identifier 1000 on: "Mighty Sproutling".
  std::string GetShownName(int id, ElementType t) const;

  float GetDPSForID(ElementType et, int id) const;
  float GetHPForID(ElementType et, int id) const;
  float GetSpeedForID(ElementType et, int id) const;
  float GetAttackForID(ElementType et, int id) const;

  // The conversions for an element with `kinds` kinds (at least 2) and `powers` power levels.
  static int LevelFromID(int id, int kinds);
  static int IDFromLevel(int level, int kinds);
  static int NumberOfLevels(int kinds, int powers);

 private:
  const std::vector<CreatureInfo>& Kinds(ElementType t) const;
  float StatGrowth(ElementType et, int id) const;
};

}  // namespace brimvale
