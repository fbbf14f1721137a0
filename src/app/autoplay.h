#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/engine_module.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace brimvale::app {

// A scripted player for --autoplay, the soak and the scenario tests. It looks at the screen's
// state to choose what to do, and does it only as a player would: pointer presses, moves and
// releases (and the back key) injected through the input module at the screen points of
// widgets and creatures. Same seed, same game, same moves.
class Autoplayer : public engine::EngineModule {
 public:
  struct Counts {
    long clicks = 0;
    long drags = 0;
    long mergeAttempts = 0;
    long upgradeClicks = 0;
    long eggClicks = 0;
    long battleDrops = 0;
    long backPresses = 0;
    long sales = 0;
    long minigameRounds = 0;
    long minigameThrows = 0;
  };

  // Game seconds between two decisions (at least one frame passes).
  static constexpr double kThinkInterval = 0.4;
  // A new popup is looked at this long before it is answered.
  static constexpr double kReadingTime = 1.0;

  Autoplayer(engine::Engine& engine, std::uint64_t seed);
  ~Autoplayer() override;
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  void BeforeUpdate() override;

  const Counts& counts() const { return counts_; }
  // What the player did last, for logs and test failures.
  const std::string& lastAction() const { return lastAction_; }

 private:
  void Think();
  bool AnswerScreens();
  bool PlayField();
  bool TryMerge();
  bool TryBattleDrop();
  bool TrySellToMakeRoom();
  void PlayBattle();
  bool AnswerChest();
  bool AnswerGoals();
  bool AnswerTrinkets();
  // Drags a list's view upwards, to bring what lies below into sight; false after enough tries.
  bool ScrollOn(const engine::Component& view);
  // Target practice: starting a round from the field, and playing one in its scene.
  bool TryTargetPractice();
  bool PlayTargetPractice();
  bool ThrowAtATarget();

  void Click(const engine::Component& widget, const std::string& what);
  void ClickAt(glm::vec2 screen, const std::string& what);
  void DragBetween(glm::vec2 from, glm::vec2 to, const std::string& what);
  void PressBack(const std::string& what);
  void Queue(SDL_Event event) { pending_.push_back(event); }
  static SDL_Event Mouse(Uint32 type, glm::vec2 point);
  // True once the thing has been in view for the reading time.
  bool HasRead(const engine::GameObject& shown);
  // How long the thing being read has been in view.
  double ReadingFor() const;
  bool Chance(double p);

  engine::Engine& engine_;
  std::mt19937_64 random_;
  std::deque<SDL_Event> pending_;
  double nextThink_ = 0.0;
  double nextBattleTry_ = 0.0;
  double nextShopVisit_ = 0.0;
  double nextGoalsVisit_ = 0.0;
  double nextTrinketsVisit_ = 0.0;
  int scrolls_ = 0;  // drags of the open list since it opened
  const engine::GameObject* reading_ = nullptr;  // compared, never followed
  bool readThisThink_ = false;
  bool wantsToSell_ = false;
  bool shopPageTurned_ = false;  // once per visit to the shop
  double readingSince_ = 0.0;
  Counts counts_;
  std::string lastAction_;
};

}  // namespace brimvale::app
