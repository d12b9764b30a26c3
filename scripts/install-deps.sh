#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Safe to run again: when everything is installed it makes no apt call at all,
# so it never meets another apt's lock. Every name below is a real package
# (not a virtual one, which dpkg never reports installed).
set -euo pipefail

packages=(
  # toolchain and core
  build-essential cmake ninja-build pkg-config clang-format-14
  nlohmann-json3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  # Qt side
  qt6-base-dev qt6-base-private-dev qt6-multimedia-dev qt6-declarative-dev qcoro-qt6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qtquick-shapes qml6-module-qtmultimedia
  qt6-svg-dev
  # fontconfig, which the engine loads early, beside Qt's own use of it
  libfontconfig-dev
  # assets
  sox fonts-roboto
  # regenerating the pictures from assets/art (assets/art/render.sh)
  librsvg2-bin fonts-dosis
  # Windows host: cross compiler, Wine to run it, Xvfb for the desktop tests
  g++-mingw-w64-x86-64-posix wine64 wine xvfb
  # screenshots and input for looking at the running game under Xvfb
  imagemagick xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# While another apt runs, wait for it (up to ten minutes) instead of stopping. install waits for
# the dpkg lock itself; update's lock on the package lists has no such option, so it is retried.
lock_wait=600
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for waited in $(seq 0 5 "$lock_wait"); do
  $sudo apt-get -qq update 2>"$errors" && break
  if ! grep -q "Could not get lock" "$errors" || [ "$waited" -ge "$lock_wait" ]; then
    cat "$errors" >&2
    exit 1
  fi
  [ "$waited" -eq 0 ] && echo "install-deps: another apt holds the package lists; waiting for it" >&2
  sleep 5
done
$sudo apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y -qq --no-install-recommends "${missing[@]}"
