#!/usr/bin/env bash
# Cross-builds the Windows host with mingw-w64 and runs its tests under Wine,
# in a fresh Wine prefix on a private Xvfb screen. Wine shows a 2560 x 1440
# virtual desktop with a taskbar there, so the work area differs from the monitor.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
xvfb_pid=""
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe,winemenubuilder.exe,mscoree,mshtml=d"

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 2600x1500x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"

# The prefix is made while the build runs.
(
  wine wineboot --init
  cat >"$scratch/desktop.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="2560x1440"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops\Default]
"EnableShell"=dword:00000001
REG
  wine regedit /S "$scratch/desktop.reg"
  wineserver -w
) </dev/null >"$scratch/prefix.log" 2>&1 &
prefix_pid=$!

cmake --preset windows
cmake --build --preset windows

if ! wait "$prefix_pid"; then
  cat "$scratch/prefix.log" >&2
  exit 1
fi
# A persistent server started away from ctest's pipes: otherwise every test
# waits for the server to let go of them, about 2.6 s each.
(wineserver -p; wine wineboot) </dev/null >/dev/null 2>&1

ctest --preset windows

# The packaged game under Wine, when the Qt for Windows is built (else one line says how).
scripts/test-windows-game.sh
