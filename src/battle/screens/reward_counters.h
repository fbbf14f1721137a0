#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

// The player's potions, gold and gems at the top of a won battle's result. Each reward flies
// there from its line as a short stream of icons once the screen has faded in; the counter
// shows what the player had until the first icon lands, then counts up to the new total.
class RewardCounters : public engine::Component {
 public:
  struct Counter {
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> label;
  };
  // By reward type: Potion, Gold, Gem.
  std::array<Counter, 3> counters;
  // Stretched over the screen: where the icons fly.
  engine::Ref<engine::GameObject> flightLayer;
  int piecesPerReward = 5;
  float flightTime = 0.65f;
  float pieceGap = 0.08f;
  float countTime = 0.35f;

  // What the player had before the claim.
  void Show(BattleRewardType type, double amount);
  // A reward leaving `from` (its line's icon) `delay` seconds after this screen is shown.
  void Fly(const engine::ui::Image& from, BattleRewardType type, double amount, float delay);
  bool Flying() const { return !flights_.empty() || !pieces_.empty(); }
  static std::string Format(BattleRewardType type, double amount);

  void OnEnable() override;
  void OnUpdate() override;

 private:
  struct Flight {
    engine::Ref<engine::ui::Image> from;
    BattleRewardType type;
    double amount;
    float start;
  };
  struct Piece {
    engine::Ref<engine::ui::Image> image;
    BattleRewardType type;
    double share;
    glm::vec2 from, to;
    float start;
    bool last;
  };
  struct Count {
    double shown = 0.0;
    double target = 0.0;
    float punch = 0.0f;
  };
  void Launch(const Flight& flight);
  void Land(const Piece& piece);
  void StepCounter(std::size_t index, float dt);
  glm::vec2 LayerPointOf(const engine::ui::Image& image) const;

  std::array<Count, 3> counts_{};
  std::array<double, 3> finals_{};
  std::vector<Flight> flights_;
  std::vector<Piece> pieces_;
  float clock_ = 0.0f;
};

}  // namespace brimvale
