/*
 * Keeps one Upgrade for each pair of element and type, sells them for gold and tracks which
 * elements are unlocked. The lookup is first built on default data, then rebuilt by Initialise
 * when the real data arrives; saved levels and unlocks have to be applied after that. Changes go
 * out through onUpgrade and onElementUnlock, on which the shop's tabs rely. At the start the
 * number of battles won decides between asking for the unlock screen and a toast with the wins
 * still needed.
 */
#include "economy/upgrade_manager.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "core/data/data_importer.h"
#include "core/progression/progression_data.h"
#include "economy/decimal_format.h"
#include "economy/resource_manager.h"
#include "core/scene_instance.h"
#include "core/stat_tracking.h"
#include "core/toast_request.h"
#include "core/tutorial_link.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {
constexpr float kUnlockToastSeconds = 8.0f;
constexpr double kSpawnerBaseDelay = 10.0;  // the spawn-rate text counts down from it
// Stands in wherever a record is missing, so an upgrade's Data pointer is never null.
const UpgradeData kNoData{};

double BattlesWon() {
  const auto* stats = StatTracking::Instance();
  return stats ? stats->GetStat("BattlesWon") : 0.0;
}
}  // namespace

UpgradeManager* UpgradeManager::Instance() { return SceneInstance<UpgradeManager>::Get(); }

void UpgradeManager::OnCreate() {
  // Without the claim the lookup stays empty, and GetUpgrade would throw on it.
  if (!SceneInstance<UpgradeManager>::Claim(this)) return;
  BuildLookup();  // complete even before any data arrives
}

void UpgradeManager::OnDestroy() { SceneInstance<UpgradeManager>::Release(this); }

// Records are matched by position: the number of the upgrade type is its index in the list.
const UpgradeData* UpgradeManager::DataFor(UpgradeType type) const {
  const auto index = static_cast<std::size_t>(type);
  if (storedData && index < storedData->Upgrades.size()) return &storedData->Upgrades[index];
  return &kNoData;
}

int UpgradeManager::MaxLevelFor(ElementType element, UpgradeType type) const {
  return MaxLevelFor(element, type, storedData.get());
}

int UpgradeManager::MaxLevelFor(ElementType element, UpgradeType type, const UpgradeManagerData* data) {
  // Levels count from 0, so an element with 9 creature levels has 8 as its highest. Without
  // progression data the limit falls back to the record's.
  if (type == UpgradeType::SpawnLevel)
    if (const auto* progression = ProgressionData::Instance()) return progression->GetNumberOfLevels(element) - 1;
  const auto index = static_cast<std::size_t>(type);
  return data && index < data->Upgrades.size() ? data->Upgrades[index].MaxLevel : kNoData.MaxLevel;
}

void UpgradeManager::BuildLookup() {
  UpgradeLookup.clear();
  for (ElementType element : EnumValues<ElementType>())
    for (UpgradeType type : EnumValues<UpgradeType>())
      UpgradeLookup[element].emplace(type, Upgrade(type, DataFor(type), MaxLevelFor(element, type)));
}

// Starts over: the rebuilt upgrades are at level 0 and no element is unlocked. The lookup must be
// rebuilt after storedData is replaced, since its upgrades point into the old records. No event is
// raised here.
void UpgradeManager::Initialise(std::shared_ptr<const UpgradeManagerData> data) {
  storedData = std::move(data);
  if (!storedData || storedData->Upgrades.size() < EnumValues<UpgradeType>().size())
    spdlog::error("UpgradeData: expected one record per upgrade type, got {}",
                  storedData ? storedData->Upgrades.size() : 0);
  BuildLookup();
  UnlockedTypes.clear();
}

// Points the existing upgrades at the current records and limits but keeps their levels, which
// Initialise would lose.
void UpgradeManager::UpdateData() {
  for (auto& [element, upgrades] : UpgradeLookup)
    for (auto& [type, upgrade] : upgrades) {
      upgrade.Data = DataFor(type);
      upgrade.MaxLevel = MaxLevelFor(element, type);
    }
}

Upgrade& UpgradeManager::GetUpgrade(ElementType et, UpgradeType ut) { return UpgradeLookup.at(et).at(ut); }

bool UpgradeManager::BuyUpgrade(ElementType et, UpgradeType ut) {
  auto* resources = ResourceManager::Instance();
  Upgrade& upgrade = GetUpgrade(et, ut);
  // The price is read before the level rises, and a failed payment returns before anything has
  // changed or been announced.
  if (!resources || !resources->RemoveResource(Resource::Gold, upgrade.Cost())) return false;
  upgrade.LevelUp();
  onUpgrade.Invoke();
  if (auto* stats = StatTracking::Instance()) stats->ModifyStat("UpgradesPurchased", 1.0);
  TutorialLink::CompleteIfCurrent("UpgradePurchase");
  return true;
}

void UpgradeManager::SetUpgradeLevel(ElementType elementType, UpgradeType upgradeType, int level) {
  GetUpgrade(elementType, upgradeType).SetLevel(level);
  onUpgrade.Invoke();
}

bool UpgradeManager::IsElementUnlocked(ElementType e) const {
  return std::find(UnlockedTypes.begin(), UnlockedTypes.end(), e) != UnlockedTypes.end();
}

void UpgradeManager::UnlockElement(ElementType type, bool loadingFromSave) {
  // A repeated unlock adds no second entry and raises no event; the size of the list also sets the
  // wins needed for the next element.
  if (IsElementUnlocked(type)) return;
  UnlockedTypes.push_back(type);
  onElementUnlock.Invoke();
  TutorialLink::CompleteIfCurrent("ElementSelection");
}

void UpgradeManager::ResetUnlockedElements() {
  UnlockedTypes.clear();
  onElementUnlock.Invoke();
}

bool UpgradeManager::ElementUnlockEarned(int unlockedCount, double battlesWon) {
  // Each element costs three times the wins of the one before: 1 with none unlocked, then 3, 9 and
  // 27. With two unlocked, 8 wins are too few and 9 are enough.
  const double needed = std::pow(3.0, unlockedCount);
  return unlockedCount < kElementCount && std::floor(battlesWon) >= needed;
}

std::string UpgradeManager::MoreWinsNeededText(int unlockedCount, double battlesWon) {
  const double needed = std::pow(3.0, unlockedCount);
  // With two unlocked and 5 wins this gives 9 - 5 = 4. The remainder stays below the needed
  // number, so the text asks for at least one win; at 8 wins it uses the singular.
  const double more = needed - std::floor(std::fmod(battlesWon, needed));
  return "Win " + DecimalFormat::Fixed(more, 0) + " more battle" + (more > 1 ? "s" : "") +
         " to unlock a new element!";
}

void UpgradeManager::OnStart() {
  const int unlocked = static_cast<int>(UnlockedTypes.size());
  const double won = BattlesWon();
  if (ElementUnlockEarned(unlocked, won)) {
    onUnlockScreenRequested.Invoke();
    TutorialLink::SetStep("ExtraElementUnlock");
  } else if (unlocked < kElementCount) {
    ToastRequest::ShowMessage(MoreWinsNeededText(unlocked, won), kUnlockToastSeconds);
  }
  // Raised even though nothing was bought or unlocked, so that listeners connected by now show the
  // starting state.
  onUpgrade.Invoke();
  onElementUnlock.Invoke();
}

std::string UpgradeManager::GetUpgradeString(ElementType et, UpgradeType ut) {
  const double value = GetUpgradeValue(et, ut);
  const std::string element(EnumToString(et));
  switch (ut) {
    case UpgradeType::SpawnLevel:
      // Rounded before the cast, which would cut 3.9999 down to 3. The stored level counts from 0
      // and the player's from 1, so a value of 4 reads as level 5.
      return element + " dragons spawn at level " +
             std::to_string(static_cast<long long>(std::nearbyint(value)) + 1) + ".";
    case UpgradeType::SpawnRate:
      // The value is the time saved: 2.5 gives "every 7.5 seconds".
      return element + " dragons are spawned every " + DecimalFormat::Fixed(kSpawnerBaseDelay - value, 1) +
             " seconds.";
    case UpgradeType::DoubleSpawn:
      return DecimalFormat::Fixed(value * 100.0, 1) + "% chance to spawn two dragons instead of one.";
  }
  return {};
}

bool UpgradeManager::GetUpgradeAvailable() {
  const auto* resources = ResourceManager::Instance();
  if (!resources) return false;
  const double gold = resources->GetAmount(Resource::Gold);
  // An upgrade at its highest level cannot be bought, whatever its price says.
  for (ElementType element : UnlockedTypes)
    for (UpgradeType type : EnumValues<UpgradeType>()) {
      const Upgrade& upgrade = GetUpgrade(element, type);
      if (upgrade.Level() < upgrade.MaxLevel && upgrade.Cost() < gold) return true;
    }
  return false;
}

}  // namespace brimvale

ENGINE_STATIC_RESET("UpgradeManager", brimvale::SceneInstance<brimvale::UpgradeManager>::Reset)
BRIMVALE_DATA_APPLIER(brimvale::DataApplyStep::UpgradeManager, "UpgradeManager",
                      [](const brimvale::DataApplyContext& context) {
                        // This shared pointer aims at one member but shares ownership of the whole
                        // data set, so the records the upgrades point to stay alive as long as the
                        // manager holds it.
                        if (auto* manager = brimvale::UpgradeManager::Instance())
                          manager->Initialise(std::shared_ptr<const brimvale::UpgradeManagerData>(
                              context.shared, &context.shared->storedUpgradeManagerData));
                      })
