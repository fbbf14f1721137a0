/*
 * Holds the tamers by ID in one shared object, created on first use, filled once from the imported
 * data and deleted by the static reset.
 */
#include "battle/tamer_lookup.h"

#include <spdlog/spdlog.h>

#include "core/data/data_importer.h"
#include "core/progression/progression_data.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {
TamerLookup*& Current() {
  static TamerLookup* current = nullptr;
  return current;
}
}  // namespace

TamerLookup& TamerLookup::Instance() {
  if (!Current()) Current() = new TamerLookup();
  return *Current();
}

void TamerLookup::ResetStatics() {
  // Pointers handed out by FindTamerForID point into this object and die with it. The next
  // Instance call starts again with an empty, unfilled lookup.
  delete Current();
  Current() = nullptr;
}

void TamerLookup::Initialise(const TamerDictionaryData& data) {
  if (initialised_) return;
  const ProgressionData* progression = ProgressionData::Instance();
  if (!progression) return;  // nothing to clamp the levels with yet; the next scene tries again
  // When two records share an ID, the later one replaces the earlier.
  for (const TamerData& record : data.Tamers) tamerDictionary[record.ID] = Tamer::FromData(record, *progression);
  initialised_ = true;
}

const Tamer* TamerLookup::FindTamerForID(const std::string& id) const {
  const auto it = tamerDictionary.find(id);
  if (it != tamerDictionary.end()) return &it->second;
  spdlog::error("Tamer does not exist in dictionary.");
  // Callers must be ready for null when the ID is unknown.
  return nullptr;
}

}  // namespace brimvale

ENGINE_STATIC_RESET("TamerLookup", brimvale::TamerLookup::ResetStatics)
BRIMVALE_DATA_APPLIER(brimvale::DataApplyStep::TamerLookup, "TamerLookup", [](const brimvale::DataApplyContext& c) {
  brimvale::TamerLookup::Instance().Initialise(c.data.storedTamerData);
})
