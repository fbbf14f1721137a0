/*
 * Animates rewards into the player's totals. Show sets a counter's starting amount, Fly queues a
 * reward, and OnUpdate turns due flights into pieces, moves them, lands them and then steps the
 * counters. Show must come before Fly for a given type, because it overwrites the total that Fly
 * adds to. That exact total is kept apart from the number on screen, which only starts to move
 * when a piece lands.
 */
#include "battle/screens/reward_counters.h"

#include <algorithm>
#include <cmath>

#include "economy/decimal_format.h"
#include "economy/resource_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_cue.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

namespace {
constexpr glm::vec2 kPieceSize{72.0f, 72.0f};
constexpr float kArcHeight = 220.0f;
constexpr float kPunchTime = 0.2f;

// Any value above 2 is folded into the last counter, which keeps the array index in range.
std::size_t IndexOf(BattleRewardType type) { return std::min<std::size_t>(static_cast<std::size_t>(type), 2); }
}  // namespace

std::string RewardCounters::Format(BattleRewardType type, double amount) {
  return type == BattleRewardType::Potion ? DecimalFormat::Fixed(std::floor(amount), 0)
                                          : ResourceManager::CurrencyToString(amount);
}

void RewardCounters::Show(BattleRewardType type, double amount) {
  const std::size_t i = IndexOf(type);
  // Shown and target start out equal, so the label does not count up to the starting amount.
  counts_[i] = {amount, amount, 0.0f};
  finals_[i] = amount;
  if (counters[i].label) counters[i].label->text = Format(type, amount);
}

void RewardCounters::Fly(const engine::ui::Image& from, BattleRewardType type, double amount, float delay) {
  // The total grows at once, while the counter's target waits for the landing.
  finals_[IndexOf(type)] += amount;
  flights_.push_back({engine::Ref<engine::ui::Image>(const_cast<engine::ui::Image*>(&from)), type, amount, delay});
}

// Delays given to Fly are measured on this clock, so they run from the moment the screen is
// enabled.
void RewardCounters::OnEnable() { clock_ = 0.0f; }

glm::vec2 RewardCounters::LayerPointOf(const engine::ui::Image& image) const {
  const auto* layer = flightLayer ? flightLayer->GetComponent<engine::ui::RectTransform>() : nullptr;
  const auto* rect = image.gameObject().GetComponent<engine::ui::RectTransform>();
  if (!layer || !rect) return glm::vec2(0.0f);
  // The gap between the two centres, both taken in canvas space, gives a position relative to the
  // layer's centre.
  return rect->GetCanvasRect().center() - layer->GetCanvasRect().center();
}

void RewardCounters::Launch(const Flight& flight) {
  const Counter& counter = counters[IndexOf(flight.type)];
  if (!flightLayer || !flight.from || !counter.icon) {
    // Nothing to fly between: the counter takes the amount at once.
    Land({{}, flight.type, flight.amount, {}, {}, 0.0f, true});
    return;
  }
  const glm::vec2 from = LayerPointOf(*flight.from);
  const glm::vec2 to = LayerPointOf(*counter.icon);
  // At least one piece is sent, so the division below is valid and some piece carries the last
  // flag.
  const int pieces = std::max(1, piecesPerReward);
  for (int i = 0; i < pieces; ++i) {
    auto& image = UiLook::AddImage(flightLayer.get(), "FlyingReward", flight.from->sprite, kPieceSize, from);
    image.raycastTarget = false;
    // A reward of 100 in five pieces gives shares of 20, starting 0.08 apart, with the fifth
    // marked as the last.
    pieces_.push_back({&image, flight.type, flight.amount / pieces, from, to, clock_ + pieceGap * static_cast<float>(i),
                       i == pieces - 1});
  }
}

void RewardCounters::Land(const Piece& piece) {
  Count& count = counts_[IndexOf(piece.type)];
  // The last piece brings the exact total, whatever the shares added up to.
  count.target = piece.last ? finals_[IndexOf(piece.type)] : count.target + piece.share;
  count.punch = kPunchTime;
  SoundCue::Play(piece.type == BattleRewardType::Gold ? "Coins" : "RewardCollect");
  if (piece.image) engine::Destroy(&piece.image->gameObject());
}

void RewardCounters::StepCounter(std::size_t i, float dt) {
  Count& count = counts_[i];
  const Counter& counter = counters[i];
  if (count.shown != count.target) {
    // The step is a share of the remaining gap, so counting slows as it nears the target. With 100
    // to go, a dt of 0.0175 and a countTime of 0.35, the step is 5 and the number moves by 20. The
    // min and max below stop a long frame from overshooting.
    const double step = std::max(std::abs(count.target - count.shown) * dt / countTime, 1e-9);
    count.shown = count.shown < count.target ? std::min(count.target, count.shown + step * 4.0)
                                             : std::max(count.target, count.shown - step * 4.0);
    // A shrinking step would creep towards the target for a long time, so the last half unit is
    // jumped.
    if (std::abs(count.target - count.shown) < 0.5) count.shown = count.target;
    if (counter.label) counter.label->text = Format(static_cast<BattleRewardType>(i), count.shown);
  }
  if (count.punch > 0.0f) {
    count.punch = std::max(0.0f, count.punch - dt);
    // As k falls from 1 to 0 the sine rises and falls again: the icon swells to 1.35 halfway
    // through and ends at its normal size.
    const float k = count.punch / kPunchTime;
    if (counter.icon) counter.icon->transform().localScale = glm::vec3(1.0f + 0.35f * std::sin(k * 3.14159f));
  }
}

void RewardCounters::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  clock_ += dt;
  for (std::size_t i = 0; i < flights_.size();) {
    if (clock_ < flights_[i].start) {
      ++i;
      continue;
    }
    // Copied before the erase, which would leave a reference into the vector pointing at another
    // flight or past the end.
    const Flight flight = flights_[i];
    flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
    Launch(flight);
  }
  for (std::size_t i = 0; i < pieces_.size();) {
    Piece& piece = pieces_[i];
    const float k = std::clamp((clock_ - piece.start) / flightTime, 0.0f, 1.0f);
    // A piece whose image has gone lands early, so its share still reaches the counter.
    if (k >= 1.0f || !piece.image) {
      const Piece landed = piece;
      pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
      Land(landed);
      continue;
    }
    // Up and over in an arc, gathering speed and shrinking towards the counter.
    const float eased = k * k * (3.0f - 2.0f * k);
    glm::vec2 at = piece.from + (piece.to - piece.from) * eased;
    // The factor 4k(1 - k) is 0 at both ends and 1 halfway, so the arc peaks at kArcHeight.
    at.y += kArcHeight * 4.0f * k * (1.0f - k);
    if (auto* rect = piece.image->gameObject().GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(at);
    // All pieces are created at launch, so those still waiting their turn are hidden by a scale of
    // 0.
    piece.image->transform().localScale = glm::vec3(clock_ < piece.start ? 0.0f : 1.0f - 0.35f * k);
    ++i;
  }
  for (std::size_t i = 0; i < counts_.size(); ++i) StepCounter(i, dt);
}

}  // namespace brimvale
