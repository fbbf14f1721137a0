#pragma once

#include "balance_record.h"
#include "engine/engine_module.h"

namespace engine {
class Engine;
}

namespace balance {

// Where one session sits in the whole run.
struct SessionPlace {
  int day = 0;
  int session = 0;
  double activeBefore = 0.0;    // active seconds of the sessions before this one
  double calendarStart = 0.0;   // calendar seconds at this session's start
};

// Watches one running session of the game: every `interval` game seconds it reads the game's
// managers into a sample, notes the milestones since the last one and the gems gained.
class BalanceObserver : public engine::EngineModule {
 public:
  BalanceObserver(engine::Engine& engine, Recording& recording, SessionPlace place, double interval);
  ~BalanceObserver() override;
  BalanceObserver(const BalanceObserver&) = delete;
  BalanceObserver& operator=(const BalanceObserver&) = delete;

  void AfterLateUpdate() override;

 private:
  bool Take(Sample& sample) const;
  void Record(Sample sample);

  engine::Engine& engine_;
  Recording& recording_;
  SessionPlace place_;
  double interval_;
  double nextAt_ = 3.0;  // the save is applied and the splash gone by then
  int scene_ = -1;
  int goldRushes_ = 0;  // entered since the last sample
  int targetPractices_ = 0;
};

// Numbers of the stored records whose keys name leagues, battles, tamers or ranks, flattened to
// "key.field"; read from the preferences store of the current data directory.
std::map<std::string, double> LeagueRecords();

}  // namespace balance
