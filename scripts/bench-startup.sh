#!/usr/bin/env bash
# Times the game's start: process start to the first drawn frame, to the home screen and to
# the home screen ready to play (saved match restored), several runs each on the offscreen
# platform and under Xvfb, next to a bare Qt Quick window's first frame in the same stretch of
# time (runs alternate); prints the medians and the ratio of first frames with its goal.
# Usage: scripts/bench-startup.sh [runs]   (builds build/default's ludo-startup-bench first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-9}"
build="${LUDO_BENCH_BUILD:-build/default}"

[ -f "$build/build.ninja" ] || cmake --preset default >/dev/null
cmake --build "$build" --target ludo-startup-bench ludo_app quick_reference_bench >/dev/null
bench="$build/launcher/ludo-startup-bench"
reference="$build/bench/quick_reference_bench"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$(mktemp -d)"
# The game draws with the software scene graph unless told otherwise; the bare window must draw
# the same way, or under Xvfb it would start a GL context the game never pays for.
export QT_QUICK_BACKEND="${QT_QUICK_BACKEND:-software}"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
  local label="$1"; shift
  local first=() home=() ready=() bare=()
  for _ in $(seq "$runs"); do
    line=$(env "$@" LUDO_BENCH_T0_NS="$(date +%s%N)" "$reference" --first)
    bare+=("$(sed -E 's/.*first_frame_ms=([0-9.]+).*/\1/' <<<"$line")")
    line=$(env "$@" LUDO_BENCH_T0_NS="$(date +%s%N)" "$bench")
    first+=("$(sed -E 's/.*first_frame_ms=([0-9.]+).*/\1/' <<<"$line")")
    home+=("$(sed -E 's/.*home_ms=([0-9.]+).*/\1/' <<<"$line")")
    ready+=("$(sed -E 's/.*ready_ms=([0-9.]+).*/\1/' <<<"$line")")
  done
  printf '%-10s first frame %6s ms   home screen %7s ms   ready %7s ms   (median of %s runs)\n' \
    "$label" "$(printf '%s\n' "${first[@]}" | median)" "$(printf '%s\n' "${home[@]}" | median)" \
    "$(printf '%s\n' "${ready[@]}" | median)" "$runs"
  local game bare_median
  game=$(printf '%s\n' "${first[@]}" | median)
  bare_median=$(printf '%s\n' "${bare[@]}" | median)
  printf '%-10s bare Qt Quick window first frame %6s ms: the game takes %s x  (goal <= 1.5 x)\n' \
    "$label" "$bare_median" "$(awk -v a="$game" -v b="$bare_median" 'BEGIN { printf "%.2f", a / b }')"
}

measure offscreen QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software

if command -v Xvfb >/dev/null; then
  display=":$((100 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null' EXIT
  sleep 1
  measure xvfb DISPLAY="$display" QT_QPA_PLATFORM=xcb
fi
