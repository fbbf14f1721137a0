#pragma once

namespace brimvale {

// What the minigame scene needs to know of the field it was started from, kept across the
// scene change: the income that its gold rewards are paid in.
struct MinigameInfo {
  // Income per second times the income multiplier, as it was when the round was started.
  double currentGoldPerSec = 0.0;

  static MinigameInfo& Shared();
  // Takes the figures from the field's currency manager; keeps the last ones without it.
  void CaptureIncome();
};

}  // namespace brimvale
