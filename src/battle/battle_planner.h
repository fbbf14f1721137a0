#pragma once

#include <functional>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "platform/tamper_resistant_clock.h"

namespace engine {
class GameObject;
}

namespace brimvale {

struct Tamer;
namespace leagues {
class LeagueManager;
}

// On the field: offers the next league opponent, starts a battle with a creature dropped on
// the battle zone, and once per calendar day offers the gold rush. The panels that show all
// this listen to its events.
class BattlePlanner : public engine::Component {
 public:
  static BattlePlanner* Instance();
  // The calendar the daily battle is counted on: the tamper-resistant clock, unless replaced.
  static std::function<platform::LocalDateTime()> clock;
  static void ResetStatics();

  engine::Ref<leagues::LeagueManager> leagueManager;
  engine::Ref<engine::GameObject> playerTransform;
  float hintDelay = 60.0f;
  bool running = false;

  // The offer (null: the end of the ladder, the unavailable panel shows).
  engine::Event<const Tamer*> OnOfferChanged;
  engine::Event<> OnDecline;
  engine::Event<> OnHint;
  engine::Event<bool> OnDailyBattleAvailability;

  bool BattleWaiting() const { return battleWaiting; }
  // The opponent on offer while one is waiting.
  const Tamer* CurrentOffer() const { return battleWaiting ? offer_ : nullptr; }
  const platform::LocalDateTime& LastClaimed() const { return lastClaimed; }
  void SetLastClaimed(const platform::LocalDateTime& claimed);
  bool DailyBattleAvailable() const { return dailyBattleAvailable; }

  void OfferBattle();
  // False when no battle could start (no opponent left): the creature goes home.
  bool StartBattle(int playerID, ElementType playerType);
  void QuickStartGoldRush();
  bool StartGoldRushBattle(int playerID, ElementType playerType);
  void DeclineBattle();
  void CheckDays();
  // Whole calendar days from one date to another, by their dates alone.
  static int CalendarDaysBetween(const platform::LocalDateTime& from, const platform::LocalDateTime& to);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  static constexpr int kLeagueBattleScene = 1;
  static constexpr int kGoldRushScene = 2;

 private:
  bool ChangeScene(int buildIndex);

  bool battleWaiting = false;
  bool dailyBattleAvailable = false;
  bool hasOpponent = false;
  const Tamer* offer_ = nullptr;
  platform::LocalDateTime lastClaimed;
  double hintLastShownTime = 0.0;
  engine::Subscription slowUpdate_;
};

}  // namespace brimvale
