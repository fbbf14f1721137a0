#!/usr/bin/env bash
# What the game's window costs: CPU share of one core and resident memory of the real binary in
# a 540 x 960 window under a virtual X server, on a populated field.
#
#   bench/window_idle.sh [BINARY]            every case below, one line each
#   CASES="idle busy" bench/window_idle.sh   some of them
#   RENDERERS="default opengl" bench/window_idle.sh   the renderers to run each case with
#   PROFILE=DIR bench/window_idle.sh         also records the game with perf over the measure,
#                                            DIR/CASE-RENDERER.data (PERF_FLAGS: perf record's)
#   SHOTS=DIR bench/window_idle.sh           the window's last frame as DIR/CASE-RENDERER.png
#   FIELD=DIR bench/window_idle.sh           keeps the populated data directory as DIR (the render
#                                            bench's drag case draws it with RENDER_BENCH_FIELD=DIR)
#   LOGS=DIR bench/window_idle.sh            the game's log as DIR/CASE-RENDERER.log (its frame stats
#                                            lines split each drawn frame's CPU into its parts)
#
# Cases: idle (left alone), busy (the autoplayer playing), drag (a dragon held and moved over the
# field without let-up, the welcome-back popup claimed first), hidden (window minimised), each with
# the renderer the game picks (default) and with SDL_RENDER_DRIVER=software (or any SDL render
# driver named in RENDERERS: opengl forces GL where the game would not pick it). The field is
# populated first over a data directory of its own: a headless autoplay run plays the game on
# (upgrades, hatch level), then a headless run without input lets the hatchery fill the field the
# autoplayer kept merging.
# CPU is read from /proc/<pid>/stat over MEASURE seconds after SETTLE seconds at rest; drawn
# frames from the game's --frame-stats lines; the field's creatures from the game's last line.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/release/brimvale}
settle=${SETTLE:-6}
measure=${MEASURE:-8}
cases=${CASES:-"idle busy hidden"}
renderers=${RENDERERS:-"default software"}
export SDL_FRAMEBUFFER_ACCELERATION=${SDL_FRAMEBUFFER_ACCELERATION-}; [ -z "$SDL_FRAMEBUFFER_ACCELERATION" ] && unset SDL_FRAMEBUFFER_ACCELERATION
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

"$binary" --headless --autoplay --speed 4 --frames 9000 --seed 3 --data-dir "$work/data" >"$work/play.log" 2>&1
"$binary" --headless --speed 4 --frames 4800 --seed 3 --data-dir "$work/data" >"$work/populate.log" 2>&1
# The game's own count at the end of a run: "The field holds N creatures on M nodes".
field() { grep -o 'holds [0-9]* creatures on [0-9]* nodes' "$1" | tail -1 | awk '{print $2 "/" $5}'; }
echo "populated field: $(field "$work/populate.log") creatures/nodes"
[ -n "${FIELD:-}" ] && rm -rf "$FIELD" && cp -r "$work/data" "$FIELD"

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u 3 display
export DISPLAY=":$display"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Frames drawn so far: the last --frame-stats line's running total.
drawn() { grep -o 'drawn [0-9][0-9]*' "$1" | tail -1 | awk '{print $2}'; }

run_case() {  # case renderer
  local name=$1 driver=$2 extra=()
  [ "$name" = busy ] && extra=(--autoplay)
  cp -r "$work/data" "$work/run"
  if [ "$driver" = default ]; then unset SDL_RENDER_DRIVER; else export SDL_RENDER_DRIVER=$driver; fi
  [ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && extra+=(--screenshot "$SHOTS/$name-$driver.png")
  "$binary" --seed 5 --data-dir "$work/run" --frame-stats "${extra[@]}" >"$work/run.log" 2>&1 &
  local pid=$!
  sleep 2
  local window
  window=$(xdotool search --sync --pid "$pid" --name Brimvale | head -1)
  [ "$name" = hidden ] && xdotool windowunmap "$window"  # no window manager here to minimise it
  local dragger=
  if [ "$name" = drag ]; then
    # The welcome-back popup's claim button, where it opens after the splash (a field gap if not).
    sleep 3
    xdotool mousemove --window "$window" 270 570 click 1
    sleep 1
    # Picked up from the top-left node and carried round the field's middle, never let go.
    (xdotool mousemove --window "$window" 125 255 mousedown 1
     while kill -0 "$pid" 2>/dev/null; do
       for at in "215 360" "315 470" "415 360" "315 255" "220 470"; do
         # shellcheck disable=SC2086
         xdotool mousemove --window "$window" $at
         sleep 0.03
       done
     done) >/dev/null 2>&1 &
    dragger=$!
  fi
  sleep $((settle > 2 ? settle - 2 : 0))
  local c0 d0 c1 d1 rss
  c0=$(cpu_ticks "$pid"); d0=$(drawn "$work/run.log"); d0=${d0:-0}
  if [ -n "${PROFILE:-}" ]; then
    mkdir -p "$PROFILE"
    # shellcheck disable=SC2086
    perf record ${PERF_FLAGS:--g} -o "$PROFILE/$name-$driver.data" -p "$pid" -- sleep "$measure" >/dev/null 2>&1
  else
    sleep "$measure"
  fi
  c1=$(cpu_ticks "$pid"); d1=$(drawn "$work/run.log"); d1=${d1:-0}
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  [ -n "$dragger" ] && { kill "$dragger" 2>/dev/null || true; xdotool mouseup 1 || true; }
  kill -TERM "$pid"; wait "$pid" || true
  awk -v n="$name" -v r="$driver" -v c=$((c1 - c0)) -v t="$ticks" -v m="$measure" -v d=$((d1 - d0)) -v k="$rss" \
    -v f="$(field "$work/run.log")" \
    'BEGIN { cpu = c / t; printf "%-7s %-9s cpu %6.1f %%  rss %6.1f MB  drawn %5d (%5.1f/s)  %s ms/drawn frame  field %s\n",
             n, r, 100 * cpu / m, k / 1024, d, d / m, (d > 0 ? sprintf("%.2f", 1000 * cpu / d) : "-"), f }'
  [ -n "${LOGS:-}" ] && mkdir -p "$LOGS" && cp "$work/run.log" "$LOGS/$name-$driver.log"
  rm -rf "$work/run"
}

for name in $cases; do
  for driver in $renderers; do run_case "$name" "$driver"; done
done
