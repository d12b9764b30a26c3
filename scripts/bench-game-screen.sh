#!/usr/bin/env bash
# Frame times of the game screen at 1080 x 800 with the software scene graph, while a die
# tumbles and while a token walks, and the resident memory of a running match; several runs,
# medians printed. Budgets: 8 ms median frame, no frame over 16 ms, 120 MB resident.
# Usage: scripts/bench-game-screen.sh [runs]   (builds build/default's game_screen_bench first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
build="${LUDO_BENCH_BUILD:-build/default}"

[ -f "$build/build.ninja" ] || cmake --preset default >/dev/null
cmake --build "$build" --target game_screen_bench >/dev/null
bench="$build/features/game/screen/game_screen_bench"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -nE "s/^$1 .*$2=([0-9.]+).*/\1/p"; }

roll_median=() roll_max=() hop_median=() hop_max=() rss=()
for _ in $(seq "$runs"); do
  out=$("$bench" 2>/dev/null)
  roll_median+=("$(field die_roll median_ms <<<"$out")")
  roll_max+=("$(field die_roll max_ms <<<"$out")")
  hop_median+=("$(field token_hop median_ms <<<"$out")")
  hop_max+=("$(field token_hop max_ms <<<"$out")")
  rss+=("$(sed -nE 's/^rss_mb=([0-9.]+)/\1/p' <<<"$out")")
done

worst() { sort -n | tail -1; }
printf 'die roll    frame median %6s ms   worst frame %6s ms\n' \
  "$(printf '%s\n' "${roll_median[@]}" | median)" "$(printf '%s\n' "${roll_max[@]}" | worst)"
printf 'token hop   frame median %6s ms   worst frame %6s ms\n' \
  "$(printf '%s\n' "${hop_median[@]}" | median)" "$(printf '%s\n' "${hop_max[@]}" | worst)"
printf 'running match resident memory %s MB (median of %s runs)\n' \
  "$(printf '%s\n' "${rss[@]}" | median)" "$runs"
