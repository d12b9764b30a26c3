#!/usr/bin/env bash
# What a player feels of the game screen, measured next to a bare Qt Quick window built in the
# same run (one 56 px rectangle pulsing), each figure printed with its goal:
#   - frame times (the scene graph's sync + render + flush) at 1080 x 800 with the software scene
#     graph on Xvfb: a die's tumble, a token's walk, the win celebration, a drag of the window's
#     corner (50 steps of 10 px);
#   - the same window at 3840 x 2160 device pixels (scale 2): a walk, the celebration, the drag,
#     a walk after it, and the resident memory after all that, as the walk ends and once the
#     board is still (the memory let go handed back);
#   - waiting for a roll (only the die's ring pulsing): CPU and context switches over 60 s with
#     pidstat, the game and the bare window side by side;
#   - process start to first frame (scripts/bench-startup.sh), the game and the bare window.
# Medians of several runs; "worst" is the worst run's figure. Not a test: read the figures.
# Usage: scripts/bench-game-screen.sh [runs]    (LUDO_BENCH_IDLE_S: the idle window, 60 s)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
idle_s="${LUDO_BENCH_IDLE_S:-60}"
build="${LUDO_BENCH_BUILD:-build/default}"

[ -f "$build/build.ninja" ] || cmake --preset default >/dev/null
cmake --build "$build" --target game_screen_bench quick_reference_bench >/dev/null
bench="$build/features/game/screen/game_screen_bench"
reference="$build/bench/quick_reference_bench"

if ! command -v pidstat >/dev/null; then
  echo "installing sysstat for pidstat" >&2
  if [ "$(id -u)" = 0 ]; then apt-get install -y sysstat >/dev/null; else sudo apt-get install -y sysstat >/dev/null; fi
fi

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QUICK_BACKEND=software

# An X server of our own, large enough for the 3840 x 2160 window.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 3840x2200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
pids=("$xvfb")
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -f "$fifo"; }
trap cleanup EXIT
display=":$(head -n 1 "$fifo")"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
worst() { sort -n | tail -1; }
field() { sed -nE "s/^$1 .*$2=([0-9.]+).*/\1/p"; }
# Prints one figure of every run's output in $outs: "<measure> <field> <median|worst>".
figure() { for o in "${outs[@]}"; do field "$1" "$2" <<<"$o"; done | "$3"; }

frames_row() {  # label measure goal_median goal_over
  printf '  %-28s median %6s ms  (goal <= %s)   over 16.7 ms: %s of %s frames, worst run %s  (goal <= %s)   worst frame %s ms\n' \
    "$1" "$(figure "$2" median_ms median)" "$3" "$(figure "$2" over_16_7 median)" \
    "$(figure "$2" frames median)" "$(figure "$2" over_16_7 worst)" "$4" "$(figure "$2" max_ms worst)"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

outs=()
for _ in $(seq "$runs"); do outs+=("$("$bench" 2>/dev/null)"); done
echo "1080 x 800, software scene graph on Xvfb ($runs runs)"
frames_row "die tumble" die_roll 8 0
frames_row "token walk" token_hop 8 0
frames_row "win celebration" celebration 6 0
frames_row "resize drag (50 x 10 px)" resize 8 2
rss() { for o in "${outs[@]}"; do sed -nE "s/^$1=([0-9.]+)/\\1/p" <<<"$o"; done | "$2"; }
printf '  %-28s %s MB as the last walk ends, %s MB once the board is still\n' "resident memory" \
  "$(rss rss_walk_mb median)" "$(rss rss_mb median)"

outs=()
for _ in $(seq "$runs"); do outs+=("$(QT_SCALE_FACTOR=2 "$bench" --size=1920x1080 2>/dev/null)"); done
echo "3840 x 2160 at scale 2 ($runs runs)"
frames_row "token walk" token_hop 8 "-"
frames_row "win celebration" celebration "-" "-"
frames_row "resize drag (50 x 10 px)" resize "-" "-"
frames_row "token walk after the drag" token_hop_after_resize 8 "-"
printf '  %-28s %s MB as the last walk ends; once the board is still %s MB, worst run  (goal <= 250 MB)\n' \
  "resident memory" "$(rss rss_walk_mb worst)" "$(rss rss_mb worst)"

# Waiting for a roll: the game and the bare window run side by side, sampled over the same
# seconds. CPU is the process's; context switches are summed over its threads.
start_idle() {  # command...; prints the pid once the program has drawn and settled
  local out
  out=$(mktemp)
  "$@" >"$out" 2>/dev/null &
  pids+=("$!")
  local waited=0
  until grep -q '^idle pid=' "$out"; do
    sleep 0.2
    waited=$((waited + 1))
    [ "$waited" -lt 300 ] || { echo "no idle line from $1" >&2; exit 1; }
  done
  sed -nE 's/^idle pid=([0-9]+)/\1/p' "$out"
  rm -f "$out"
}
sample() {  # pid -> "cpu_percent switches_per_second"
  pidstat -h -u -w -t -p "$1" "$idle_s" 1 | awk '
    $1 ~ /^#/ || NF < 13 { next }
    $4 == "-" { cpu = $9 }
    $3 == "-" { sw += $11 + $12 }
    END { printf "%.2f %.0f\n", cpu, sw }'
}
game_pid=$(start_idle "$bench" --idle)
ref_pid=$(start_idle "$reference")
sleep 2
sample "$game_pid" >"$XDG_RUNTIME_DIR/game.idle" &
sample_game=$!
ref_line=$(sample "$ref_pid")
wait "$sample_game"
game_line=$(cat "$XDG_RUNTIME_DIR/game.idle")
kill "$game_pid" "$ref_pid" 2>/dev/null || true
read -r game_cpu game_sw <<<"$game_line"
read -r ref_cpu ref_sw <<<"$ref_line"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
echo "waiting for a roll, ${idle_s} s of pidstat, 1080 x 800 on Xvfb"
printf '  %-28s game %s %% of a core, bare window %s %%: %s x  (goal <= 1.5 x)\n' "CPU" \
  "$game_cpu" "$ref_cpu" "$(ratio "$game_cpu" "$ref_cpu")"
printf '  %-28s game %s /s, bare window %s /s: %s x  (goal <= 1.5 x)\n' "context switches" \
  "$game_sw" "$ref_sw" "$(ratio "$game_sw" "$ref_sw")"

LUDO_BENCH_BUILD="$build" scripts/bench-startup.sh "$((runs * 3))"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
