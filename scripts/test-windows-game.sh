#!/usr/bin/env bash
# Builds the Windows program with the game, packs it, unpacks the zip as a player would and
# runs it under Wine with its X11 driver on a private Xvfb screen, three times: the splash and
# then the home page are drawn (at 144 and 96 DPI); a match against the computer is set up and
# a die rolled with the keyboard alone, the die's own sound reaches Wine's audio output through
# the host's own audio plug-in, and closing the window pauses the match and saves its play
# time; after a restart, under another file name, the home page offers the saved match and
# continues it as it was left, minimising pauses and saves it, and the restored window shows it
# paused and still takes keys. Every close of the window ends the program with exit code 0.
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
echo "zip: $(du -k "$zip" | cut -f1) KiB, unpacked $(du -sk "$game" | cut -f1) KiB"
for licence in THIRD-PARTY.txt qtbase/LGPL-3.0-only.txt qcoro sounds/credits.txt fonts/roboto/LICENSE.txt; do
  [ -e "$game/LICENSES/$licence" ] || fail "the zip lacks LICENSES/$licence"
done

# Minimises, restores and closes the game's frame as its buttons do (no window manager here).
frame_command="$scratch/frame_command.exe"
x86_64-w64-mingw32-gcc-posix -O1 -o "$frame_command" host/tests/tools/frame_command.c -luser32
frame() { wine "$frame_command" "$@" 2>/dev/null; }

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

# Starts the program ($2, LudoQuenzy.exe unless named) with Wine's audio output recorded as
# 16-bit mono samples at 44.1 kHz: every time Wine opens the device ALSA starts the next file,
# $1, $1.0001, $1.0002..., where it would otherwise overwrite what the last opening recorded.
start_game() {
  local alsa_out=$1 program=${2:-LudoQuenzy.exe}
  cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default { type plug; slave { pcm "recording"; format S16_LE; rate 44100; channels 1 } }
pcm.recording { type file; slave.pcm "null"; file "$alsa_out"; format "raw"; truncate false }
ASOUND
  (cd "$game" && exec wine "$program") >"$scratch/game.log" 2>&1 &
  game_pid=$!
}

# Closes the window with the frame's close button and returns the program's exit code.
close_game() {
  frame close || true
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

# How many pixels two pictures differ in within the middle of the window's area $3 (a quarter
# of its width and height around its centre, where the board's middle lies).
differ_in_middle() {
  local w h x y middle
  IFS='x+' read -r w h x y <<<"$3"
  middle="$((w / 4))x$((h / 4))+$((x + w * 3 / 8))+$((y + h * 3 / 8))"
  convert "$1" -crop "$middle" +repage "$scratch/middle-a.png"
  convert "$2" -crop "$middle" +repage "$scratch/middle-b.png"
  differ "$scratch/middle-a.png" "$scratch/middle-b.png"
}

# How closely the best-matching sound in the raw recordings $2... (16-bit mono, 44.1 kHz) follows
# the WAV file $1, from 0 to 1: each sound in the recording (a sample above a whisper after at
# least 50 ms of quiet) is lined up with the start of the file's sound, and their loudness in
# 10 ms steps is compared (Pearson correlation, over the file's length). The game's other
# sounds score 0.8 at most against the die's, the die's own, resampled and quieter, 1.
sound_match() {
  [ -f "$2" ] || { echo 0; return; }
  { sox "$1" -t raw -e signed -b 16 -c 1 -r 44100 - | od -An -v -td2 -w2; echo END
    od -An -v -td2 -w2 "${@:2}"; } |
    awk '
      $1 == "END" { recording = 1; quiet = 2205; next }
      !recording {
        if (!started && $1 <= 300 && $1 >= -300) next
        started = 1; sum += $1 * $1
        if (++n == 441) { wanted[blocks++] = sqrt(sum / n); sum = 0; n = 0 }
        next
      }
      {
        if (taking) {
          sum += $1 * $1
          if (++n == 441) {
            heard[k++] = sqrt(sum / n); sum = 0; n = 0
            if (k == blocks) { taking = 0; compare() }
          }
        } else if (($1 > 300 || $1 < -300) && quiet >= 2205) {
          taking = 1; k = 0; sum = $1 * $1; n = 1
        }
        if ($1 > 300 || $1 < -300) quiet = 0; else quiet++
      }
      function compare(   i, wm, hm, c, wv, hv) {
        for (i = 0; i < blocks; i++) { wm += wanted[i] / blocks; hm += heard[i] / blocks }
        for (i = 0; i < blocks; i++) {
          c += (wanted[i] - wm) * (heard[i] - hm)
          wv += (wanted[i] - wm) ^ 2; hv += (heard[i] - hm) ^ 2
        }
        if (wv > 0 && hv > 0 && c / sqrt(wv * hv) > best) best = c / sqrt(wv * hv)
      }
      END { printf "%.2f\n", best }'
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

# The saved match in the prefix, in the game's own data folder, wherever the system's per-user
# data folder is.
saved_match() {
  find "$WINEPREFIX/drive_c/users" -path '*/LudoQuenzy/preferences-documents/match.json' 2>/dev/null | head -n1
}

# The play time in the saved match, in milliseconds (0 when there is none).
saved_play_time() {
  local file
  file=$(saved_match)
  [ -n "$file" ] || { echo 0; return; }
  sed -n 's/.*"elapsedMs":\([0-9]*\).*/\1/p' "$file" | head -n1
}

# Waits until the saved match has not changed for 3 seconds (the computer seats have played
# and the player's turn waits), at most a minute; the running match's clock goes on meanwhile.
wait_until_saved_match_settles() {
  local last="" now quiet=0
  for _ in $(seq 120); do
    now=$(cat "$(saved_match)" 2>/dev/null || true)
    if [ -n "$now" ] && [ "$now" = "$last" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 6 ] && return 0
    else
      quiet=0
    fi
    last=$now
    sleep 0.5
  done
  fail "the saved match kept changing for a minute"
}

# Waits (at most 10 seconds) until the saved play time exceeds $1 milliseconds.
wait_for_saved_play_time_over() {
  for _ in $(seq 50); do
    [ "$(saved_play_time)" -gt "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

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
[ -n "$(saved_match)" ] || fail "no saved match after a move"
wait_until_saved_match_settles
shot "$shots/dpi96-left.png"
settled=$(saved_play_time)
# At least the 3 quiet seconds of play have passed since the last save; closing must pause the
# match and save them.
close_game || fail "exit code $? after closing the window during a match"
closed=$(saved_play_time)
echo "dpi96: play time saved $settled ms before closing, $closed ms after"
[ "$closed" -gt $((settled + 2000)) ] || fail "closing the window did not save the match's play time"
match=$(sound_match assets/audio/roll.wav "$scratch"/audio-dpi96.raw*)
echo "dpi96: the die's sound matches Wine's audio output by $match"
awk -v m="$match" 'BEGIN { exit !(m >= 0.95) }' || fail "the die's sound never reached Wine's audio output"

echo "== 96 DPI again, the program renamed: the saved match survives the restart"
set_dpi 96
# Where the game keeps its data does not depend on the program's file name.
cp "$game/LudoQuenzy.exe" "$game/Ludo Quenzy (2).exe"
start_game "$scratch/audio-again.raw" "Ludo Quenzy (2).exe"
window=$(wait_for_window)
sleep 6
shot "$shots/dpi96-again-home.png"
[ "$(differ "$shots/dpi96-home.png" "$shots/dpi96-again-home.png")" -gt 10000 ] || fail "the home page offers no saved match after the restart"
# "Continue Last Game" follows the two mode cards.
keys "$window" Tab Tab Tab Tab Tab Return
shot_when_changed "$shots/dpi96-again-home.png" "$shots/dpi96-resumed.png" 100000
resumed_vs_left=$(differ "$shots/dpi96-left.png" "$shots/dpi96-resumed.png")
resumed_vs_home=$(differ "$shots/dpi96-again-home.png" "$shots/dpi96-resumed.png")
echo "resumed match: $resumed_vs_left pixels from the match as left, $resumed_vs_home from the home page"
[ "$resumed_vs_home" -gt 100000 ] || fail "Continue Last Game did not open the game"
[ "$resumed_vs_left" -lt $((resumed_vs_home / 10)) ] || fail "the resumed match is not the one left"

echo "== minimising and restoring the resumed match"
wait_until_saved_match_settles
shot "$shots/dpi96-playing.png"
settled=$(saved_play_time)
frame minimise || fail "the window did not minimise"
wait_for_saved_play_time_over $((settled + 2000)) \
  || fail "minimising did not save the match's play time (saved: $(saved_play_time) ms, before: $settled ms)"
echo "minimised: play time saved $settled ms before, $(saved_play_time) ms after"
frame restore || fail "the window did not come back"
frame focus >/dev/null || fail "the restored window's keyboard focus is not on the game"
window=$(wait_for_window)
# The paused panel ("Game paused", RESUME) lies over the middle of the board, which nothing else
# changes while the player's turn waits.
area=$(geometry "$window")
for _ in $(seq 40); do
  shot "$shots/dpi96-paused.png"
  [ "$(differ_in_middle "$shots/dpi96-playing.png" "$shots/dpi96-paused.png" "$area")" -gt 2000 ] && break
  sleep 0.5
done
paused=$(differ_in_middle "$shots/dpi96-playing.png" "$shots/dpi96-paused.png" "$area")
echo "restored: $paused pixels changed in the middle of the board"
[ "$paused" -gt 2000 ] || fail "the restored window does not show the match paused"
# Tab moves the focus ring to the next control: keys reach the game without a click.
keys "$window" Tab
shot_when_changed "$shots/dpi96-paused.png" "$shots/dpi96-paused-tab.png" 100
[ "$(differ "$shots/dpi96-paused.png" "$shots/dpi96-paused-tab.png")" -gt 100 ] \
  || fail "keys no longer reach the game after a minimise and restore"
close_game || fail "exit code $? after closing the window on the resumed match"
echo "Windows game tests passed; screenshots in $shots"
