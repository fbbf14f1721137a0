/*
 * Keeps a running number per stat name and tells that name's listeners when ModifyStat or SetStat
 * writes it. Values sit in StatDictionary and events in eventDictionary, both keyed by name; the
 * new value is stored before Raise is called, so a listener that reads GetStat already sees it.
 * TrackedStats has to be filled before OnCreate, since Initialize seeds both maps from it.
 */
#include "core/stat_tracking.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/amount_limits.h"
#include "core/scene_instance.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {
constexpr const char* kNotTracked = "Stat not tracked.";
constexpr const char* kConfigName = "tracked_stats";
}  // namespace

StatTracking* StatTracking::Instance() { return SceneInstance<StatTracking>::Get(); }

std::vector<std::string> StatTracking::LoadTrackedStats() {
  const auto path = engine::Resources::ConfigPath(kConfigName).string();
  const auto text = engine::Resources::LoadConfig(kConfigName);
  if (!text) throw std::runtime_error(path + ": missing");
  try {
    return nlohmann::json::parse(*text).at("TrackedStats").get<std::vector<std::string>>();
  } catch (const nlohmann::json::exception& e) {
    // Covers bad JSON, an absent TrackedStats key and entries that are not strings, all of which
    // throw types derived from json::exception.
    throw std::runtime_error(path + ": TrackedStats: " + e.what());
  }
}

void StatTracking::OnCreate() {
  if (!SceneInstance<StatTracking>::Claim(this)) return;
  Initialize();
}

void StatTracking::OnDestroy() { SceneInstance<StatTracking>::Release(this); }

void StatTracking::Initialize() {
  // A second run would set the counts back to 0 and drop the listeners, so just the first has an
  // effect.
  if (hasInitialized) return;
  StatDictionary.clear();
  eventDictionary.clear();
  for (const auto& name : TrackedStats) {
    StatDictionary.try_emplace(name, 0.0);
    eventDictionary.try_emplace(name);
  }
  hasInitialized = true;
}

double StatTracking::GetStat(const std::string& statName) const {
  const auto found = StatDictionary.find(statName);
  if (found == StatDictionary.end()) {
    spdlog::warn(kNotTracked);
    return 0.0;
  }
  return found->second;
}

void StatTracking::ModifyStat(const std::string& toModify, double changeAmount) {
  // operator[] inserts an unknown name at 0, so a change of 5 hands 5 to KeepHeld and the name
  // counts as tracked from then on.
  double& value = StatDictionary[toModify];
  value = AmountLimits::KeepHeld(value + changeAmount);
  const double newValue = value;
  Raise(toModify, newValue);
}

void StatTracking::SetStat(const std::string& toSet, double value) {
  const auto found = StatDictionary.find(toSet);
  if (found == StatDictionary.end()) {
    spdlog::warn(kNotTracked);
    return;
  }
  found->second = AmountLimits::KeepHeld(value);
  Raise(toSet, found->second);
}

engine::Subscription StatTracking::SubscribeToStatChangeEvent(const std::string& toListenFor,
                                                              StatChanged::Handler handler) {
  if (!IsTracked(toListenFor)) spdlog::warn(kNotTracked);
  // The event is created even for an untracked name, so a later ModifyStat that starts the counter
  // reaches this handler.
  return eventDictionary[toListenFor].Connect(std::move(handler));
}

void StatTracking::UnsubscribeFromStatChangeEvent(const std::string& toListenFor,
                                                  engine::Subscription& subscription) {
  if (!IsTracked(toListenFor)) spdlog::warn(kNotTracked);
  subscription.Disconnect();
}

void StatTracking::Raise(const std::string& statName, double newValue) {
  // Looked up with find so that raising a stat without listeners adds no entry.
  const auto listeners = eventDictionary.find(statName);
  if (listeners != eventDictionary.end()) listeners->second.Invoke(newValue);
}

}  // namespace brimvale

ENGINE_STATIC_RESET("StatTracking", brimvale::SceneInstance<brimvale::StatTracking>::Reset)
