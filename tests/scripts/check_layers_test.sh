#!/usr/bin/env bash
# scripts/check-layers on small trees of one file each: every include against the order is
# reported with its file and line, every allowed one passes. Usage: check_layers_test.sh REPO_ROOT
set -uo pipefail
repo=$1
check="$repo/scripts/check-layers"
failures=0

# file in the tree | its include | what the check must print ("" = passes)
cases=(
  'economy/bonus.cpp|#include "field/node.h"|src/economy/bonus.cpp:2: economy includes field'
  'online/screens/card.h|#include "save/save_manager.h"|src/online/screens/card.h:2: online includes save'
  'engine/object.h|#include "core/timer.h"|src/engine/object.h:2: engine includes core'
  'battle/league.cpp|#include "minigame/target.h"|src/battle/league.cpp:2: battle includes minigame'
  'minigame/target.cpp|#include "store/offer.h"|src/minigame/target.cpp:2: minigame includes store'
  'online/account.cpp|  #  include "notify/reminder.h"|src/online/account.cpp:2: online includes notify'
  'scenes/screens/hud.cpp|#include <app/autoplay.h>|src/scenes/screens/hud.cpp:2: scenes includes app'
  'store/offer.cpp|#include "battle/battle_energy_manager.h"|'
  'minigame/target.cpp|#include "battle/league.h"|'
  'save/save_manager.cpp|#include "online/readable_account_info.h"|'
  'field/screens/sell.cpp|#include "field/node.h"|'
  'app/main.cpp|#include "scenes/scene_registry.h"|'
  'economy/upgrade.cpp|#include <nlohmann/json.hpp>|'
  'economy/upgrade.cpp|#include "screens/upgrade_button.h"|'
  'economy/upgrade.cpp|// #include "field/node.h"|'
  'economy/achievement_manager.cpp|#include "economy/screens/achievement_display.h"|src/economy/achievement_manager.cpp:2: economy rules include economy/screens'
  'field/bonus.h|  # include <field/screens/bonus_display.h>|src/field/bonus.h:2: field rules include field/screens'
  'economy/screens/achievement_screen.cpp|#include "economy/screens/achievement_display.h"|'
  'economy/screens/achievement_screen.cpp|#include "economy/achievement_manager.h"|'
  'online/accounts.cpp|#include "economy/screens/upgrade_button.h"|'
  'scenes/field_scene.cpp|#include "scenes/screens/options_window.h"|'
)

for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  tree=$(mktemp -d)
  mkdir -p "$tree/src/$(dirname "$file")"
  cp "$repo/src/layers.txt" "$tree/src/"
  printf '#pragma once\n%s\n' "$include" >"$tree/src/$file"
  output=$("$check" "$tree/src" 2>&1)
  status=$?
  rm -rf "$tree"
  if [[ -z "$expected" && ( $status -ne 0 || -n "$output" ) ]]; then
    echo "FAIL: $file with '$include' should pass; got status $status: $output"
    failures=$((failures + 1))
  elif [[ -n "$expected" && ( $status -ne 1 || "$output" != "$expected" ) ]]; then
    echo "FAIL: $file with '$include' should print '$expected'; got status $status: $output"
    failures=$((failures + 1))
  fi
done

# The shipped source follows its own order.
if ! output=$("$check" "$repo/src" 2>&1); then
  echo "FAIL: src/ has includes against the order:"
  echo "$output"
  failures=$((failures + 1))
fi

# An order that names a layer before listing it is refused, not half-read.
tree=$(mktemp -d)
mkdir -p "$tree/src"
printf 'field: economy\neconomy:\n' >"$tree/src/layers.txt"
if "$check" "$tree/src" >/dev/null 2>&1; then
  echo "FAIL: an order naming an unlisted layer was accepted"
  failures=$((failures + 1))
fi
rm -rf "$tree"

[[ $failures -eq 0 ]] && echo "all cases passed"
exit $((failures > 0))
