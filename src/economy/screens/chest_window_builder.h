#pragma once

namespace engine {
class GameObject;
}

namespace brimvale {

class LootBoxDisplay;
class LootboxOutputDisplay;

// The chest window: the chest on a shaking holder, the open and collect buttons, and six
// spots where the pieces land as small trinket cards.
class ChestWindowBuilder {
 public:
  static constexpr int kLandingSpots = 6;

  // Built hidden under the canvas.
  static LootBoxDisplay& Build(engine::GameObject* canvas);
  // One flying piece: the trinket's icon on a card with the number of pieces.
  static LootboxOutputDisplay* BuildPiece(engine::GameObject* parent);
};

}  // namespace brimvale
