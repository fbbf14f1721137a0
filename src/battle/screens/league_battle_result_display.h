#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/screens/battle_result_display.h"
#include "battle/tamer.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class BattlerBehaviour;
class BattleRewardHolder;
class OpponentPreview;
class RewardCounters;
class TamerDisplay;

// The league battle's result: the banner, both sides' cards, on a win the climb in the table
// (or the promotion) and the rewards, which are claimed here, once.
class LeagueBattleResultDisplay : public BattleResultDisplay {
 public:
  engine::Ref<engine::GameObject> winImage, drawImage, loseImage;
  engine::Ref<BattlerBehaviour> opponent;
  engine::Ref<OpponentPreview> playerDisplay;
  std::vector<engine::Ref<OpponentPreview>> opponentDisplays;
  engine::Ref<engine::GameObject> leagueRankingObject;
  Tamer player{"You", {}, {}};
  engine::Ref<TamerDisplay> currentTamer, nextTamer, playerTamer;
  engine::Ref<engine::ui::Text> currentLeagueLabel;
  engine::Ref<engine::GameObject> rankUpObject;
  engine::Ref<engine::ui::Image> previousRankIcon, newRankIcon;
  engine::Ref<engine::ui::Text> previousRankLabel, newRankLabel;
  engine::Ref<engine::GameObject> lossObject, leaderboardObject;
  // What a draw says; none is fine.
  engine::Ref<engine::GameObject> drawObject;
  std::string comingSoonSprite = "art/icons/lock.svg";
  std::vector<std::string> rewardIcons{"art/icons/potion.svg", "art/icons/gold.svg", "art/icons/gem.svg"};
  engine::Ref<engine::GameObject> rewardParent;
  std::function<BattleRewardHolder&(engine::GameObject* parent, int index)> rewardLineTemplate;
  engine::Ref<engine::ui::Button> continueButton;
  engine::Ref<engine::ParticleSystem> victoryParticles;
  // The player's totals the rewards fly to; hidden unless something was won.
  engine::Ref<RewardCounters> rewardCounters;
  // After the reveal, the first reward leaves; each later one this much after.
  static constexpr float kFirstFlight = 0.4f;
  static constexpr float kFlightGap = 0.45f;

  void UpdateDisplay(BattleOutcome outcome) override;
  void ShowScreen() override;

 private:
  void ShowWin();
  void ClaimRewards();
  void ShowOpponentCards();
  engine::Routine SlideRows();
  engine::Routine ChimeOnReveal(const char* sound);
};

}  // namespace brimvale
