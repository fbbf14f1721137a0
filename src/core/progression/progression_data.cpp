/*
 * Owns the loaded creature progression and converts between identifiers, absolute levels and
 * stats. ReadAsset parses the JSON and builds the power-level lookup, and Install makes the result
 * the process-wide instance. The creature kinds come separately from InitialiseDragons, and until
 * it has run the queries that need them throw. Identifiers are taken apart with division and
 * remainder by 1000, giving the power level and the index of the kind.
 */
#include "core/progression/progression_data.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/progression/dragon_helper.h"
#include "core/serialization/serializer.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {
// Gap between the identifiers of neighbouring power levels. Kind indexes must stay below it, or
// they would run into the next power level.
constexpr int kPowerStride = 1000;

// Null until Install and again after Unload. Both end the life of the earlier instance, so
// pointers and references into it must not be kept across them.
std::unique_ptr<ProgressionData>& Loaded() {
  static std::unique_ptr<ProgressionData> loaded;
  return loaded;
}

std::string ElementPath(std::size_t index, const char* member) {
  return "Dragons[" + std::to_string(index) + "]." + member;
}
}  // namespace

ENGINE_STATIC_RESET("ProgressionData", [] { ProgressionData::Unload(); })

ProgressionData ProgressionData::ReadAsset(std::string_view json, std::string_view context) {
  auto data = vorn::serialization::Serializer::Deserialize<ProgressionData>(json, context);
  data.OnAssetLoaded(context);
  return data;
}

ProgressionData& ProgressionData::Install(ProgressionData data) {
  // The art is copied to DragonHelper before the move on the next line, which would leave these
  // lists empty.
  DragonHelper::SetElementArt(data.typeIconsPlain, data.typeIconsMedal, data.elementColors);
  Loaded() = std::make_unique<ProgressionData>(std::move(data));
  return *Loaded();
}

ProgressionData* ProgressionData::Instance() { return Loaded().get(); }

void ProgressionData::Unload() { Loaded().reset(); }

void ProgressionData::OnAssetLoaded(std::string_view context) {
  // Cleared first so that a second run on the same object does not report its own earlier entries
  // as duplicates.
  powerLevelDictionary.clear();
  for (std::size_t i = 0; i < powerLevelProgressions.size(); ++i) {
    const auto& entry = powerLevelProgressions[i];
    if (!powerLevelDictionary.emplace(entry.Type, entry).second)
      throw vorn::serialization::SerializationError(std::string(context),
                                                    "powerLevelProgressions[" + std::to_string(i) + "].Type",
                                                    EnumToString(entry.Type) + " is listed twice");
  }
}

// Works on local tables and replaces the member last, so a bad record leaves the earlier kinds
// untouched.
void ProgressionData::InitialiseDragons(const ProgressionManagerData& data, std::string_view context) {
  std::vector<CreatureInfo> infos;
  infos.reserve(data.Dragons.size());
  for (std::size_t i = 0; i < data.Dragons.size(); ++i) {
    const DragonData& d = data.Dragons[i];
    const auto element = EnumFromInt<ElementType>(d.ElementID);
    if (!element)
      throw vorn::serialization::SerializationError(std::string(context), ElementPath(i, "ElementID"),
                                                    "no element has the number " + std::to_string(d.ElementID));
    const auto special = EnumFromInt<AttackType>(d.SpecialTypeID);
    if (!special)
      throw vorn::serialization::SerializationError(std::string(context), ElementPath(i, "SpecialTypeID"),
                                                    "no attack type has the number " + std::to_string(d.SpecialTypeID));
    CreatureInfo info;
    info.Name = d.Name;
    info.Description = d.Description;
    info.Type = *element;
    info.SpecialAttackName = d.SpecialAttackName;
    info.SpecialAttack = *special;
    info.ModelTemplate = "Dragons/" + d.DragonID;
    info.AttackModifier = d.AttackModifier;
    info.DefenceModifier = d.DefenceModifier;
    info.SpeedModifier = d.SpeedModifier;
    infos.push_back(std::move(info));
  }
  std::map<ElementType, std::vector<CreatureInfo>> dictionary;
  // Every element from EnumValues gets an entry, even without records, so that Kinds gives an
  // empty list for it instead of throwing.
  for (ElementType element : EnumValues<ElementType>()) {
    std::vector<CreatureInfo> kinds;
    for (const auto& info : infos)
      if (info.Type == element) {
        kinds.push_back(info);
        // The ID counts only kinds of the same element: if the first and third records share an
        // element and the second does not, those two get 0 and 1.
        kinds.back().ID = static_cast<int>(kinds.size()) - 1;
      }
    dictionary[element] = std::move(kinds);
  }
  progressionDictionary = std::move(dictionary);
}

// Throws std::out_of_range for an element without an entry, which is the case for each element
// until InitialiseDragons has run.
const std::vector<CreatureInfo>& ProgressionData::Kinds(ElementType t) const { return progressionDictionary.at(t); }

// Takes an identifier, not an absolute level. The power part is dropped, so 3 and 2003 give the
// same kind; an index past the element's last kind throws.
const CreatureInfo& ProgressionData::GetObjectForLevel(int id, ElementType t) const {
  return Kinds(t).at(static_cast<std::size_t>(id % kPowerStride));
}

const std::string& ProgressionData::GetModelFromID(int id, ElementType et) const {
  return GetObjectForLevel(id, et).ModelTemplate;
}

int ProgressionData::GetNumberOfKinds(ElementType t) const { return static_cast<int>(Kinds(t).size()); }

int ProgressionData::GetNumberOfPowerLevels(ElementType t) const {
  return static_cast<int>(powerLevelDictionary.at(t).Progression.size());
}

bool ProgressionData::IsCreatureID(int id, ElementType t) const {
  if (id < 0 || !progressionDictionary.contains(t) || !powerLevelDictionary.contains(t)) return false;
  const int kinds = GetNumberOfKinds(t);
  // With a single kind, IDFromLevel would divide by zero.
  if (kinds < 2) return false;
  const int level = LevelFromID(id, kinds);
  // The round trip rejects identifiers that are not the proper form of their level. With 5 kinds,
  // 1000 has level 4, but level 4 converts back to 4; likewise 7 converts back to 1003.
  return level < GetNumberOfLevels(t) && IDFromLevel(level, kinds) == id;
}

// Each power level adds only kinds - 1 levels because index 0 is not used above power 0. With 5
// kinds, 1002 is 2 + 1 * 4 = level 6.
int ProgressionData::LevelFromID(int id, int kinds) {
  return id % kPowerStride + (id / kPowerStride) * (kinds - 1);
}

int ProgressionData::IDFromLevel(int level, int kinds) {
  // Power 0 uses all its indexes from 0, so level and identifier are equal here. This also keeps
  // level 0 away from the level - 1 below.
  if (level < kinds) return level;
  // Above power 0 the index runs from 1 to kinds - 1. With 5 kinds, level 6 gives power 5 / 4 = 1
  // and index 5 % 4 + 1 = 2, so 1002.
  const int power = (level - 1) / (kinds - 1);
  const int index = (level - 1) % (kinds - 1) + 1;
  return power * kPowerStride + index;
}

// The first power level gives kinds levels and each later one kinds - 1: 5 kinds and 3 powers make
// 15 - 3 + 1 = 13 levels, numbered 0 to 12.
int ProgressionData::NumberOfLevels(int kinds, int powers) { return kinds * powers - powers + 1; }

int ProgressionData::GetLevelFromID(int id, ElementType et) const { return LevelFromID(id, GetNumberOfKinds(et)); }

int ProgressionData::GetIDFromLevel(int level, ElementType et) const { return IDFromLevel(level, GetNumberOfKinds(et)); }

int ProgressionData::GetNumberOfLevels(ElementType t) const {
  return NumberOfLevels(GetNumberOfKinds(t), GetNumberOfPowerLevels(t));
}

const std::string& ProgressionData::GetPrefix(int id) const {
  return powerLevelPrefixes.at(static_cast<std::size_t>(id / kPowerStride));
}

// A missing element or power level gives null instead of an exception, so that a creature without
// registered effects can still be shown. The pointer leads into powerLevelDictionary and lasts
// until that is rebuilt or destroyed.
const PowerLevelObjectHolder* ProgressionData::GetPowerLevelObject(int id, ElementType t) const {
  const auto it = powerLevelDictionary.find(t);
  if (it == powerLevelDictionary.end()) return nullptr;
  const auto power = id / kPowerStride;
  if (power < 0 || static_cast<std::size_t>(power) >= it->second.Progression.size()) return nullptr;
  return &it->second.Progression[static_cast<std::size_t>(power)];
}

std::string ProgressionData::GetShownName(int id, ElementType t) const {
  const CreatureInfo& info = GetObjectForLevel(id, t);
  if (id >= kPowerStride) return GetPrefix(id) + " " + info.Name;
  return info.Name;
}

// (1 + statScaling) ^ (i + p * N - 1): the exponent uses p * N, not the absolute level.
float ProgressionData::StatGrowth(ElementType et, int id) const {
  const int power = id / kPowerStride;
  const int index = id % kPowerStride;
  // With 5 kinds, identifier 4 has exponent 3 and the next level, 1001, has 5, so growth jumps an
  // extra step at each new power level. Identifier 0 has exponent -1, one step below the base
  // stat.
  const int exponent = index + power * GetNumberOfKinds(et) - 1;
  return std::pow(1.0f + statScaling, static_cast<float>(exponent));
}

// The modifier is a relative change: 0.2 raises the base stat by a fifth before growth is applied.
// GetHPForID follows the same pattern.
float ProgressionData::GetDPSForID(ElementType et, int id) const {
  return attackBaseStat * (1.0f + GetObjectForLevel(id, et).AttackModifier) * StatGrowth(et, id);
}

float ProgressionData::GetHPForID(ElementType et, int id) const {
  return defenceBaseStat * (1.0f + GetObjectForLevel(id, et).DefenceModifier) * StatGrowth(et, id);
}

float ProgressionData::GetSpeedForID(ElementType et, int id) const { return GetObjectForLevel(id, et).SpeedModifier; }

float ProgressionData::GetAttackForID(ElementType et, int id) const {
  // At equal DPS, a creature with speed 2 has half the attack value of one with speed 1.
  return GetDPSForID(et, id) * (1.0f / GetSpeedForID(et, id));
}

}  // namespace brimvale
