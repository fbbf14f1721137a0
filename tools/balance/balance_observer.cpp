/*
 * Samples a running game from inside its frame loop: the observer registers with the engine and,
 * once the interval has passed, reads the managers into a sample and appends it to the recording.
 * The last recorded sample serves as memory, since run totals build on it and ladder or tutorial
 * figures that cannot be read are copied from it. The sessions of a run therefore have to share
 * one recording and come in playing order. Reading the league records from the preferences store
 * is a separate call; the observer only carries records forward from sample to sample.
 */
#include "balance_observer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "battle/league_manager.h"
#include "core/progression/progression_data.h"
#include "economy/achievement_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/trinket_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "field/tutorial_manager.h"
#include "platform/preferences_store.h"

namespace balance {

using brimvale::ElementType;
using brimvale::Resource;
using brimvale::UpgradeType;

namespace {

// The search is case-sensitive and matches anywhere in the key, so "MyRankData" passes while
// "myrankdata" does not.
bool NamesLeague(const std::string& key) {
  for (const char* word : {"League", "league", "Battle", "Tamer", "Rank", "Tutorial"})
    if (key.find(word) != std::string::npos) return true;
  return false;
}

// Numbers land under a dotted path: a record "Rank" holding {"a":{"b":3}} gives "Rank.a.b" = 3.
// Strings and nulls leave no entry.
void Flatten(const nlohmann::json& value, const std::string& prefix, std::map<std::string, double>& out, int depth) {
  // The record itself is depth 0, so values up to three field names below the key are kept.
  if (depth > 3) return;
  if (value.is_number() || value.is_boolean()) {
    out[prefix] = value.is_boolean() ? (value.get<bool>() ? 1.0 : 0.0) : value.get<double>();
  } else if (value.is_object()) {
    // The envelope says nothing of the game.
    for (const auto& [key, inner] : value.items())
      if (key != "saveDataHistory" && key != "serializableDateTime" && key != "SaveToRemote" && key != "version")
        Flatten(inner, prefix + "." + key, out, depth + 1);
  } else if (value.is_array()) {
    // Only the length of a list is kept, so a growing list adds no further entries.
    out[prefix + ".count"] = static_cast<double>(value.size());
  }
}

// The current league's number along the ladder (from 1), the player's place and the ladder's
// length; zeros without a league manager. A ladder that loops is walked once.
void ReadLadder(Sample& s) {
  const auto* leagues = brimvale::leagues::LeagueManager::Instance();
  if (!leagues) return;
  std::string id = leagues->FirstLeagueID;
  for (int n = 1; n <= static_cast<int>(leagues->Leagues.size()); ++n) {
    const auto* league = leagues->GetLeague(id);
    if (!league) break;
    s.leagues = n;
    // The number is the position in the walk, not in the Leagues list. If the current ID is never
    // met, league and place both stay 0 and Take falls back on the previous sample.
    if (id == leagues->CurrentLeagueID()) s.league = n;
    if (league->NextLeagueID.empty()) break;
    id = league->NextLeagueID;
  }
  if (s.league > 0) s.leaguePlace = leagues->CurrentRanking() + 1;
}

// Without a tutorial manager tutorialSteps stays 0, which is the sign by which Take carries the
// earlier figures over.
void ReadTutorial(Sample& s) {
  const auto* tutorial = brimvale::TutorialManager::instance();
  if (!tutorial) return;
  s.tutorialSteps = static_cast<int>(tutorial->tutorialSteps.size());
  s.tutorialStepsDone = static_cast<int>(tutorial->CompletedStepIndices().size());
  s.firstBattleStepDone = tutorial->IsStepComplete("BattleComplete");
}

}  // namespace

// The map is declared outside the try block, so a store that throws midway still yields the
// entries gathered before.
std::map<std::string, double> LeagueRecords() {
  std::map<std::string, double> out;
  try {
    auto& store = platform::PreferencesStore::Shared();
    for (const auto& key : store.Keys()) {
      if (!NamesLeague(key)) continue;
      const auto text = store.Get(key);
      if (!text) continue;
      // With exceptions switched off, text that is not JSON comes back as a discarded value and is
      // passed over without ending the loop.
      const auto json = nlohmann::json::parse(*text, nullptr, false);
      if (!json.is_discarded()) Flatten(json, key, out, 0);
    }
  } catch (const std::exception&) {
    // No store, no records: the run goes on with the statistics alone.
  }
  return out;
}

BalanceObserver::BalanceObserver(engine::Engine& engine, Recording& recording, SessionPlace place, double interval)
    : engine_(engine), recording_(recording), place_(place), interval_(interval) {
  engine_.AddModule(this);
}

// The observer outlives its session's engine (it is made by a hook of the run).
BalanceObserver::~BalanceObserver() {
  // The engine may already be gone here, so only its address is compared, and it is used only if
  // it is still the current one.
  if (engine::Engine::Exists() && &engine::Engine::Current() == &engine_) engine_.RemoveModule(this);
}

void BalanceObserver::AfterLateUpdate() {
  // The gold rush and target practice have scenes of their own, without the field's managers
  // that a sample reads: their rounds are counted as their scenes come up.
  if (const engine::Scene* scene = engine::SceneManager::GetActiveScene(); scene && scene->buildIndex() != scene_) {
    // Remembering the index counts a visit once however many frames it lasts. This runs before the
    // interval test, so a round shorter than the interval is counted too.
    scene_ = scene->buildIndex();
    if (scene_ == brimvale::BuildIndexOf(brimvale::SceneId::GoldRush)) ++goldRushes_;
    if (scene_ == brimvale::BuildIndexOf(brimvale::SceneId::TargetPractice)) ++targetPractices_;
  }
  const double now = engine::Time::time();
  if (now < nextAt_) return;
  // The next time is set before Take runs, so a look that fails between scenes is tried again an
  // interval later, not on the next frame.
  nextAt_ = now + interval_;
  Sample sample;
  if (Take(sample)) Record(std::move(sample));
}

// Fills the sample without changing the observer; the counters are cleared in Record, once the
// sample is sure to be kept.
bool BalanceObserver::Take(Sample& s) const {
  const auto* resources = brimvale::ResourceManager::Instance();
  auto* upgrades = brimvale::UpgradeManager::Instance();
  const auto* stats = brimvale::StatTracking::Instance();
  if (!resources || !upgrades || !stats) return false;  // between scenes
  const double now = engine::Time::time();
  // Engine time is added to both offsets: with activeBefore 1800 and calendarStart 16200, 60
  // seconds in gives 1860 and 16260.
  s.activeSeconds = place_.activeBefore + now;
  s.calendarSeconds = place_.calendarStart + now;
  s.day = place_.day;
  s.session = place_.session;
  s.gold = resources->GetAmount(Resource::Gold);
  s.gems = resources->GetAmount(Resource::Gems);
  s.income = resources->CurrentIncomePerSecond;
  s.stats = stats->StatDictionary;
  s.records = recording_.samples.empty() ? std::map<std::string, double>{} : recording_.samples.back().records;

  // The floor keeps the divisions below finite when income is 0. At 2 gold per second a minute is
  // worth 120 gold, so the band runs from 120 to 3600 and an upgrade for 600 costs 5 minutes.
  const double perMinute = std::max(s.income, 1e-9) * 60.0;
  double cheapest = -1.0, dearest = -1.0;
  for (ElementType element : upgrades->GetUnlockedElements())
    for (UpgradeType type : brimvale::EnumValues<UpgradeType>()) {
      const auto& upgrade = upgrades->GetUpgrade(element, type);
      ++s.upgradesOffered;
      // Sums the levels of an element's upgrades into an extra entry of the sample's own copy of
      // the statistics, so it gets a CSV column like the others.
      s.stats[std::string("UpgradeLevels") + brimvale::EnumToString(element)] += upgrade.Level();
      if (upgrade.Level() >= upgrade.MaxLevel) {
        ++s.upgradesAtMax;
        continue;
      }
      const double cost = upgrade.Cost();
      if (cost >= perMinute && cost <= 30.0 * perMinute) ++s.upgradesInBand;
      // A negative value means that no upgrade below its maximum has been met yet; if that remains
      // so, the sample keeps its -1 defaults.
      if (cheapest < 0.0 || cost < cheapest) cheapest = cost;
      dearest = std::max(dearest, cost);
    }
  if (cheapest >= 0.0) s.cheapestMinutes = cheapest / perMinute;
  if (dearest >= 0.0) s.dearestMinutes = dearest / perMinute;
  s.elementsUnlocked = static_cast<int>(upgrades->GetUnlockedElements().size());

  if (const auto* trinkets = brimvale::TrinketManager::Instance())
    for (const auto& t : trinkets->Trinkets()) {
      s.trinketLevels += t->Level;
      if (t->Level > 0) ++s.trinketsUnlocked;
    }
  if (auto* achievements = brimvale::AchievementManager::Instance())
    for (const auto& a : achievements->Achievements()) {
      // Steps are counted afresh each time: a value of 120 against thresholds of 50, 100 and 200
      // gives two steps.
      const double value = stats->GetStat(a.StatToUse);
      for (const auto& step : a.Thresholds)
        if (value >= step.RequiredValue) ++s.achievementSteps;
    }
  ReadLadder(s);
  ReadTutorial(s);
  s.goldRushes = goldRushes_;
  s.targetPractices = targetPractices_;
  // Between scenes the field's managers are gone: what they showed last still holds.
  if (!recording_.samples.empty()) {
    const Sample& last = recording_.samples.back();
    // The counters hold only the rounds since the last sample, so 2 recorded and 1 new make 3.
    s.goldRushes += last.goldRushes;
    s.targetPractices += last.targetPractices;
    if (s.league == 0) {
      s.league = last.league;
      s.leaguePlace = last.leaguePlace;
      s.leagues = last.leagues;
    }
    if (s.tutorialSteps == 0) {
      s.tutorialSteps = last.tutorialSteps;
      s.tutorialStepsDone = last.tutorialStepsDone;
      s.firstBattleStepDone = last.firstBattleStepDone;
    }
  }
  return true;
}

void BalanceObserver::Record(Sample sample) {
  goldRushes_ = targetPractices_ = 0;  // now in the sample
  if (!recording_.samples.empty()) {
    const Sample& last = recording_.samples.back();
    // The comparison has to come before the push_back below, which may move the vector's contents
    // and leave last dangling.
    for (auto& m : MilestonesBetween(last, sample)) recording_.milestones.push_back(std::move(m));
    // Gems arrive from eggs and goals; a fall is spending and hides nothing of what came in.
    if (sample.gems > last.gems) {
      const auto day = static_cast<std::size_t>(sample.day);
      // Days passed over without a gain are filled with 0: a first gain on day 2 makes three
      // entries, the first two of them 0.
      if (recording_.gemsGainedByDay.size() <= day) recording_.gemsGainedByDay.resize(day + 1, 0.0);
      recording_.gemsGainedByDay[day] += sample.gems - last.gems;
    }
  }
  recording_.samples.push_back(std::move(sample));
}

}  // namespace balance
