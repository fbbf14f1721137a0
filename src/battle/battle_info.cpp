/*
 * Keeps one BattleInfo in a function-local static, built on first use; a reset assigns over it, so
 * references from Shared stay valid.
 */
#include "battle/battle_info.h"

#include "engine/run_on_load.h"

namespace brimvale {

namespace {
BattleInfo& Storage() {
  static BattleInfo info;
  return info;
}
}  // namespace

BattleInfo& BattleInfo::Shared() { return Storage(); }
void BattleInfo::ResetStatics() { Storage() = BattleInfo{}; }

}  // namespace brimvale

ENGINE_STATIC_RESET("BattleInfo", brimvale::BattleInfo::ResetStatics)
