#pragma once

#include <string>
#include <vector>

#include "core/audio/sound_effect.h"

namespace brimvale {

// The game's sound effects, one entry per effect id, each with one or more variants, made from
// synthesis recipes on first play.
class GameSounds {
 public:
  static const std::vector<SoundEffect>& Effects();
  static std::vector<std::string> EffectIds();
  // The id the battle plays for an element's special attack: the element's name + "Attack".
  static std::string ElementAttackId(const std::string& elementName) { return elementName + "Attack"; }
};

}  // namespace brimvale
