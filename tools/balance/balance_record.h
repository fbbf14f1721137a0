#pragma once

#include <map>
#include <string>
#include <vector>

namespace balance {

// One look at the game during play.
struct Sample {
  double activeSeconds = 0.0;    // play time summed over the sessions so far
  double calendarSeconds = 0.0;  // since the first session began, time away included
  int day = 0;                   // 0-based
  int session = 0;               // 0-based, within the day
  double gold = 0.0;
  double gems = 0.0;
  double income = 0.0;  // gold per second
  // Minutes of the current income that the cheapest and the dearest upgrade not at MAX cost;
  // negative when nothing is left to buy.
  double cheapestMinutes = -1.0;
  double dearestMinutes = -1.0;
  int upgradesAtMax = 0;
  int upgradesOffered = 0;  // upgrades of the unlocked elements
  int upgradesInBand = 0;   // upgrades costing between 1 and 30 minutes of the current income
  int elementsUnlocked = 0;
  int trinketLevels = 0;
  int trinketsUnlocked = 0;
  int achievementSteps = 0;  // steps whose value is reached
  // The ladder: the current league counted from 1 along the ladder and the player's place in its
  // table; 0 while no league manager is up (between scenes, in a battle).
  int league = 0;
  int leaguePlace = 0;
  int leagues = 0;  // leagues on the ladder
  int tutorialStepsDone = 0;
  int tutorialSteps = 0;
  bool firstBattleStepDone = false;  // the tutorial's battle has been fought and its end seen
  int goldRushes = 0;  // gold-rush battles and target-practice rounds entered so far
  int targetPractices = 0;
  // Every statistic the game tracks, by name: battles, leagues and whatever later code adds.
  std::map<std::string, double> stats;
  // Numbers found in the stored records whose keys name leagues or battles, "record.field".
  std::map<std::string, double> records;
};

// Something a player notices and is glad of.
struct Milestone {
  double activeSeconds = 0.0;
  double calendarSeconds = 0.0;
  int day = 0;
  std::string kind;    // "level", "element", "trinket", "achievement", "league", "reward"
  std::string detail;  // "Fire level 7"
};

struct Recording {
  std::vector<Sample> samples;
  std::vector<Milestone> milestones;
  // Gems gained per calendar day (rises of the amount, so spending does not hide them).
  std::vector<double> gemsGainedByDay;
  double wallSeconds = 0.0;
  // The reminders each session's close puts on the device, and those of them that come due
  // before the next session starts (the others are cancelled as the player comes back).
  int remindersPlanned = 0;
  int remindersWhileAway = 0;
  double soonestReminderHours = -1.0;  // after a close
};

// Compares two looks and names what changed for the better.
std::vector<Milestone> MilestonesBetween(const Sample& before, const Sample& after);

// The time series as comma-separated values, one column per figure (stats and records as found).
std::string ToCsv(const Recording& recording);

}  // namespace balance
