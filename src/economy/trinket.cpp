/*
 * Moves a trinket's level and pieces through gains, level-ups, saving and loading. Fields are
 * changed before the events are raised, so listeners read the new state.
 */
#include "economy/trinket.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "ui/audio/sound_cue.h"

namespace brimvale {

Trinket::Trinket(int id, const TrinketData& data)
    : ID(id),
      Icon("art/trinkets/" + data.IconID + ".svg"),
      StatType(static_cast<TrinketModifier>(data.StatTypeID)),
      effectString(data.EffectName),
      boostAmountPerLevel(data.BoostPerLevel) {}

void Trinket::SetEquipped(bool value) {
  equipped = value;
  onTrinketUpdate.Invoke();
}

void Trinket::AddXP(int amount) {
  XP += amount;
  if (XP > 0 && Level == 0) {
    Level = 1;  // the first pieces unlock it and stay as pieces
    onTrinketUnlock.Invoke();
  }
  onTrinketUpdate.Invoke();
}

void Trinket::LevelUp() {
  // The price depends on Level, so it is paid before Level rises: at level 2 with 7 pieces, 6 are
  // paid, leaving level 3 with 1 piece.
  if (XP < XPRequiredToLevelUp()) return;
  XP -= XPRequiredToLevelUp();
  Level += 1;
  SoundCue::Play("LevelUpTrinket");
  onTrinketUpdate.Invoke();
}

// Raises no unlock event, so restoring saved progress does not announce the trinket as new.
void Trinket::SetProgress(int level, int xp) {
  Level = level;
  XP = xp;
  onTrinketUpdate.Invoke();
}

std::string Trinket::GetDataString() const { return std::to_string(Level) + ":" + std::to_string(XP); }

bool Trinket::Parse(std::string_view from) {
  const auto colon = from.find(':');
  int level = 0;
  int xp = 0;
  const auto whole = [](std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the end is checked too: "3:2x" is
    // refused, as are an empty part and a number too large for int.
    return error == std::errc{} && end == text.data() + text.size();
  };
  const bool ok = colon != std::string_view::npos && whole(from.substr(0, colon), level) &&
                  whole(from.substr(colon + 1), xp) && level >= 0 && xp >= 0;
  if (!ok) {
    spdlog::warn("Trinket {}: progress text \"{}\" is not level:pieces; kept {}", ID, from, GetDataString());
    return false;
  }
  SetProgress(level, xp);
  return true;
}

}  // namespace brimvale
