#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// Named counters of the player's progress ("MergesDone", "GoldEarned", ...), with listeners
// per counter.
class StatTracking : public engine::Component {
 public:
  using StatChanged = engine::Event<double>;

  static StatTracking* Instance();
  // The names tracked from the start, as configured in assets/config/tracked_stats.json.
  static std::vector<std::string> LoadTrackedStats();

  std::vector<std::string> TrackedStats;
  // Shared with the statistics save record, which reads and fills it in place.
  std::map<std::string, double> StatDictionary;

  void Initialize();
  bool IsTracked(const std::string& statName) const { return StatDictionary.contains(statName); }
  double GetStat(const std::string& statName) const;
  // An untracked name starts counting from this change.
  void ModifyStat(const std::string& toModify, double changeAmount);
  // An untracked name is refused.
  void SetStat(const std::string& toSet, double value);
  [[nodiscard]] engine::Subscription SubscribeToStatChangeEvent(const std::string& toListenFor,
                                                                StatChanged::Handler handler);
  void UnsubscribeFromStatChangeEvent(const std::string& toListenFor, engine::Subscription& subscription);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Raise(const std::string& statName, double newValue);

  std::map<std::string, StatChanged> eventDictionary;
  bool hasInitialized = false;
};

}  // namespace brimvale
