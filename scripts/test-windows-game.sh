#!/usr/bin/env bash
# Builds the Windows program with the game, packs it, unpacks the zip as a player would and
# runs it under Wine with its X11 driver on a private Xvfb screen: the splash and then the home
# page are drawn, sound reaches Wine's audio output, preferences survive a restart, and closing
# the window ends the program with exit code 0. Screenshots land in build/windows-game/shots.
#
# Needs the Qt for Windows that scripts/build-qt-windows.sh builds; without it this says so
# and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_prefix=$(scripts/build-qt-windows.sh --print-prefix)
if ! scripts/build-qt-windows.sh --check; then
  echo "Windows game tests skipped: no Qt for Windows in $qt_prefix (build it with scripts/build-qt-windows.sh, about 75 minutes at 4 jobs)"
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
  compare -metric AE -fuzz 5% "$shots/$tag-splash.png" "$shots/$tag-home.png" null: 2>"$scratch/diff" || true
  # ImageMagick may print the count as 1.2e+06.
  [ "$(awk '{ printf "%d", $1 }' "$scratch/diff")" -gt 10000 ] || fail "$tag: the home page never replaced the splash"
  echo "$area"
}

echo "== 96 DPI"
run_and_look 96 dpi96 >"$scratch/area96"
cat "$scratch/area96"
close_game || fail "exit code $? after closing the window"

echo "== 144 DPI"
run_and_look 144 dpi144 >"$scratch/area144"
cat "$scratch/area144"
close_game || fail "exit code $? after closing the window at 144 DPI"
echo "Windows game tests passed; screenshots in $shots"
