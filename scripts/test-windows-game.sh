#!/usr/bin/env bash
# Builds the Windows program with the game, packs it, unpacks the zip as a player would and
# runs it under Wine with its X11 driver on a private Xvfb screen, three times: the splash and
# then the home page are drawn (at 144 and 96 DPI); a match against the computer is set up and
# a die rolled with the keyboard alone, and the die's sound reaches Wine's audio output through
# the host's own audio plug-in; after a restart the home page offers the saved match and
# continues it as it was left. Every close of the window ends the program with exit code 0.
# Screenshots land in build/windows-game/shots.
#
# Needs the Qt for Windows that scripts/build-qt-windows.sh builds; without it this says so
# and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_prefix=$(scripts/build-qt-windows.sh --print-prefix)
if ! scripts/build-qt-windows.sh --check; then
  echo "Windows game tests skipped: no Qt for Windows in $qt_prefix (build it with scripts/build-qt-windows.sh, 75 to 105 minutes at 4 jobs)"
  exit 0
fi

scratch=$(mktemp -d)
xvfb_pid=""
game_pid=""
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe,winemenubuilder.exe,mscoree,mshtml=d"
# No sound server here: Wine plays through ALSA, whose default device writes a file.
export HOME="$scratch/home" PULSE_SERVER=none
mkdir -p "$HOME"
shots=build/windows-game/shots

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1920x1400x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$scratch/display")"

(
  wine wineboot --init
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  wineserver -w
) </dev/null >"$scratch/prefix.log" 2>&1 &
prefix_pid=$!

cmake --preset windows-game -DLUDO_QT_WINDOWS_PREFIX="$qt_prefix" >/dev/null
cmake --build --preset windows-game
cmake --install build/windows-game >/dev/null
zip=build/windows-game/package/LudoQuenzy.zip
[ -f "$zip" ] || fail "no zip at $zip"
(cd "$scratch" && cmake -E tar xf "$OLDPWD/$zip")
game="$scratch/LudoQuenzy"
[ -f "$game/LudoQuenzy.exe" ] || fail "the zip holds no LudoQuenzy.exe"
for licence in THIRD-PARTY.txt qtbase/LGPL-3.0-only.txt qcoro sounds/credits.txt fonts/roboto/LICENSE.txt; do
  [ -e "$game/LICENSES/$licence" ] || fail "the zip lacks LICENSES/$licence"
done

wait "$prefix_pid" || { cat "$scratch/prefix.log" >&2; fail "no Wine prefix"; }
(wineserver -p; wine wineboot) </dev/null >/dev/null 2>&1
mkdir -p "$shots"

# Sets the DPI every Wine process reads at its start.
set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }

# The window of the running program, once it is mapped.
game_window() { xdotool search --onlyvisible --name '^Ludo Quenzy$' 2>/dev/null | head -n1; }

shot() { import -window root -display "$DISPLAY" "$1" 2>/dev/null; }

# How many distinct colours a picture of the window's area holds: a blank or one-colour
# window has very few, a drawn page thousands.
colours() { convert "$1" -crop "$2" +repage -format '%k' info:; }

start_game() {
  local alsa_out=$1
  cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default { type file; slave.pcm "null"; file "$alsa_out"; format "raw" }
ASOUND
  (cd "$game" && exec wine LudoQuenzy.exe) >"$scratch/game.log" 2>&1 &
  game_pid=$!
}

# Closes the window as a player would (WM_CLOSE through taskkill without /f) and returns
# the program's exit code.
close_game() {
  wine taskkill /im LudoQuenzy.exe >/dev/null 2>&1 || true
  local code=0
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && { cat "$scratch/game.log" >&2; fail "the program did not end when its window was closed"; }
  wait "$game_pid" || code=$?
  game_pid=""
  return "$code"
}

wait_for_window() {
  local window=""
  for _ in $(seq 300); do
    window=$(game_window)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || { cat "$scratch/game.log" >&2; fail "the program ended at start"; }
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$scratch/game.log" >&2; fail "no window appeared"; }
  echo "$window"
}

# The window's area on the screen as an ImageMagick geometry, less a band at the top so that
# the title bar's few colours never count as a drawn page.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "${WIDTH}x$((HEIGHT - 48))+${X}+$((Y + 48))"
}

run_and_look() {
  local dpi=$1 tag=$2
  set_dpi "$dpi"
  start_game "$scratch/audio-$tag.raw"
  local window area splash home
  window=$(wait_for_window)
  area=$(geometry "$window")
  # The frame opens at 1080 x 800 scaled by the monitor's DPI.
  local expected="$((1080 * dpi / 96))x$((800 * dpi / 96))"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "${WIDTH}x${HEIGHT}" = "$expected" ] || fail "$tag: the window is ${WIDTH}x${HEIGHT}, not $expected"
  # The first drawn frame is the splash: under Wine start-up may take little more than its
  # shortest showing, so look as soon as the window holds a picture.
  for _ in $(seq 100); do
    shot "$shots/$tag-splash.png"
    [ "$(colours "$shots/$tag-splash.png" "$area")" -gt 50 ] && break
    sleep 0.05
  done
  # The splash stays at least a second; the home page follows once start-up is done.
  sleep 6
  shot "$shots/$tag-home.png"
  splash=$(colours "$shots/$tag-splash.png" "$area")
  home=$(colours "$shots/$tag-home.png" "$area")
  echo "$tag: window $area, splash $splash colours, home $home colours"
  [ "$splash" -gt 50 ] || fail "$tag: the splash is blank"
  [ "$home" -gt 50 ] || fail "$tag: the home page is blank"
  [ "$(differ "$shots/$tag-splash.png" "$shots/$tag-home.png")" -gt 10000 ] || fail "$tag: the home page never replaced the splash"
  echo "$area"
}

# Presses keys in the game's window, a short pause after each as a player would leave.
keys() {
  local window=$1
  shift
  for key in "$@"; do
    xdotool key --window "$window" "$key" 2>/dev/null
    sleep 0.3
  done
}

# How many pixels two pictures differ in (ImageMagick may print the count as 1.2e+06).
differ() {
  compare -metric AE -fuzz 5% "$1" "$2" null: 2>"$scratch/diff" || true
  awk '{ printf "%d", $1 }' "$scratch/diff"
}

# How many samples of a raw 16-bit recording are louder than a whisper.
loud_samples() {
  [ -f "$1" ] || { echo 0; return; }
  od -An -v -td2 -w2 "$1" | awk '{ if ($1 > 1000 || $1 < -1000) n++ } END { print n + 0 }'
}

# Takes shots into $2 until one differs from the picture $1 in more than $3 pixels, for at
# most 20 seconds, so a slow machine gets the time it needs; then lets the page settle.
shot_when_changed() {
  local before=$1 after=$2 threshold=$3
  for _ in $(seq 40); do
    shot "$after"
    [ "$(differ "$before" "$after")" -gt "$threshold" ] && break
    sleep 0.5
  done
  sleep 1
  shot "$after"
}

# The saved match in the prefix, wherever the system's per-user data folder is.
saved_match() { find "$WINEPREFIX/drive_c/users" -path '*preferences-documents/match.json' 2>/dev/null | head -n1; }

echo "== 144 DPI: a fresh start"
run_and_look 144 dpi144 >"$scratch/area144"
cat "$scratch/area144"
close_game || fail "exit code $? after closing the window at 144 DPI"
[ -z "$(saved_match)" ] || fail "a saved match exists before any was played"

echo "== 96 DPI: a match against the computer, keyboard only"
run_and_look 96 dpi96 >"$scratch/area96"
cat "$scratch/area96"
window=$(game_window)
# Tab reaches the profile, the settings and then the computer card.
keys "$window" Tab Tab Tab Return
shot_when_changed "$shots/dpi96-home.png" "$shots/dpi96-setup.png" 100000
[ "$(differ "$shots/dpi96-home.png" "$shots/dpi96-setup.png")" -gt 100000 ] || fail "Enter on the computer card did not open the setup"
# Past back, the three player counts, the four colours and the two modes lies PLAY.
keys "$window" Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Return
shot_when_changed "$shots/dpi96-setup.png" "$shots/dpi96-game.png" 100000
[ "$(differ "$shots/dpi96-setup.png" "$shots/dpi96-game.png")" -gt 100000 ] || fail "PLAY did not open the game"
# The player's die is the first stop; Enter rolls it.
keys "$window" Tab Return
sleep 3
shot "$shots/dpi96-rolled.png"
[ "$(differ "$shots/dpi96-game.png" "$shots/dpi96-rolled.png")" -gt 500 ] || fail "rolling the die changed nothing"
close_game || fail "exit code $? after closing the window during a match"
loud=$(loud_samples "$scratch/audio-dpi96.raw")
echo "dpi96: $loud loud samples reached Wine's audio output"
[ "$loud" -gt 1000 ] || fail "the die's sound never reached Wine's audio output"
[ -n "$(saved_match)" ] || fail "no saved match after a move"

echo "== 96 DPI again: the saved match survives the restart"
set_dpi 96
start_game "$scratch/audio-again.raw"
window=$(wait_for_window)
sleep 6
shot "$shots/dpi96-again-home.png"
[ "$(differ "$shots/dpi96-home.png" "$shots/dpi96-again-home.png")" -gt 10000 ] || fail "the home page offers no saved match after the restart"
# "Continue Last Game" follows the two mode cards.
keys "$window" Tab Tab Tab Tab Tab Return
shot_when_changed "$shots/dpi96-again-home.png" "$shots/dpi96-resumed.png" 100000
resumed_vs_rolled=$(differ "$shots/dpi96-rolled.png" "$shots/dpi96-resumed.png")
resumed_vs_home=$(differ "$shots/dpi96-again-home.png" "$shots/dpi96-resumed.png")
echo "resumed match: $resumed_vs_rolled pixels from the match as left, $resumed_vs_home from the home page"
[ "$resumed_vs_home" -gt 100000 ] || fail "Continue Last Game did not open the game"
[ "$resumed_vs_rolled" -lt $((resumed_vs_home / 10)) ] || fail "the resumed match is not the one left"
close_game || fail "exit code $? after closing the window on the resumed match"
echo "Windows game tests passed; screenshots in $shots"
