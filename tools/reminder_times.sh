#!/usr/bin/env bash
# Shows which reminders a real quit schedules at a few times of day: the game runs headless on
# a private session bus with a recording notification service, quits, and its log names each
# reminder; the reminder process is then told that nothing is left.
#   tools/reminder_times.sh [BUILD_DIR] [HH:MM ...]     (defaults: build/asan, 06:30 23:15 14:10)
# BUILD_DIR needs the tests built (the recording service lives with them).
set -euo pipefail
build=${1:-build/asan}
shift || true
times=("$@")
[ ${#times[@]} -eq 0 ] && times=(06:30 23:15 14:10)
day=2026-06-10

work=$(mktemp -d)
bus_pid=""
service_pid=""
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>/dev/null &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS BRIMVALE_REMINDERS=process SDL_AUDIODRIVER=dummy
export BRIMVALE_REMINDER_PROGRAM="$build/brimvale-reminder"
"$build/tests/reminder/recording_notification_service" "$work/shown.jsonl" &
service_pid=$!
for _ in $(seq 50); do [ -e "$work/shown.jsonl.ready" ] && break; sleep 0.1; done

for t in "${times[@]}"; do
  data="$work/data-${t/:/}"
  mkdir -p "$data"
  echo "quit at $day $t:"
  "$build/brimvale" --headless --frames 30 --seed 1 --data-dir "$data" --clock "${day}T$t:00" \
      --backend http://127.0.0.1:9 2>&1 | sed -n 's/.*\] \(Reminder [0-5] at [^)]*)\).*/  \1/p'
  # Nothing left: the reminder process ends.
  printf '{"reminders":[]}\n' >"$data/reminders.json.new" && mv "$data/reminders.json.new" "$data/reminders.json"
done
