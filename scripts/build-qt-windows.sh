#!/usr/bin/env bash
# Cross-builds the Qt the Windows program needs (qtbase, qtdeclarative with the
# Basic style, qtsvg) and QCoro for x86_64 Windows with mingw-w64, into a cache
# folder outside the repository. Qt Quick's shaders are baked by the host's
# qtshadertools (Debian's qt6-shader-baker); the game plays its sounds through
# the Windows host's own plug-in, so neither qtmultimedia nor a Windows build of
# qtshadertools is needed. Safe to run again: a
# complete cache is left alone, and an interrupted build resumes where it
# stopped.
#
#   scripts/build-qt-windows.sh [SOURCES_DIR]   build (or finish) the cache
#   scripts/build-qt-windows.sh --print-prefix  print where the cache lives
#   scripts/build-qt-windows.sh --check         exit 0 when the cache is complete
#
# Sources: qtbase comes from Debian's archive (apt-get source,
# through a private apt set-up that leaves the system's alone); qtdeclarative,
# qtsvg and QCoro, which the archive does not serve here, come from SOURCES_DIR
# (default: $LUDO_QT_SOURCES or ../shared/vendor/qt-windows next to the
# repository), checked against its SHA256SUMS. When the archive cannot be
# reached, Debian's tarballs are taken from SOURCES_DIR as well.
#
# It takes 75 to 105 minutes at the default 4 jobs on a busy 8-core machine.
#
# Environment: LUDO_QT_JOBS (parallel jobs, default 4), LUDO_CACHE_DIR
# (default $XDG_CACHE_HOME/ludo-quenzy, else ~/.cache/ludo-quenzy). The
# windows-game preset finds the cache through --print-prefix, so both follow
# the same rule.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qt_version=6.4.2
qcoro_version=0.8.0
vendor_tarball=qt-$qt_version-declarative-svg-qcoro-$qcoro_version-sources.tar.xz
toolchain=$repo/cmake/mingw-w64-shared.cmake
jobs=${LUDO_QT_JOBS:-4}
cache_root=${LUDO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ludo-quenzy}

# Every option that changes what gets built; the cache folder's name carries
# their hash, so a change builds a fresh cache beside the old one.
qtbase_options=(
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DCMAKE_BUILD_TYPE=Release
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_icu=OFF
  -DFEATURE_sql=OFF -DFEATURE_widgets=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
)
module_options=(-DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)
declarative_options=(-DFEATURE_quick_particles=OFF -DFEATURE_quick_designer=OFF)
# The game needs Qt Quick with its layouts and shapes and the Basic controls (its own style
# falls back to Basic). The other control styles, the dialogs, the labs modules, test and
# debugging support and the QML tools are left out of the build, which saves two thirds of
# qtdeclarative's work; Qt 6.4's feature switches do not leave the styles out.
prune_declarative() {
  local root=$1
  [ -f "$root/.pruned" ] && return 0
  sed -i -E '/add_subdirectory\((qmlxmllistmodel|qmltest|quicktestutils|particles|quickwidgets|quickdialogs2|quicknativestyle|quickcontrolstestutils|labs|qmldebug|plugins)\)/d' \
    "$root/src/CMakeLists.txt"
  sed -i -E '/add_subdirectory\((designer|fusion|imagine|material|universal|macos|ios|windows)\)/d' \
    "$root/src/quickcontrols2/CMakeLists.txt"
  echo "# The QML tools are left out of the Windows build." >"$root/tools/CMakeLists.txt"
  touch "$root/.pruned"
}
qcoro_options=(
  -DCMAKE_BUILD_TYPE=Release -DUSE_QT_VERSION=6 -DBUILD_TESTING=OFF
  -DQCORO_BUILD_EXAMPLES=OFF -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QTWEBSOCKETS=OFF
  -DQCORO_WITH_QTQUICK=OFF -DQCORO_WITH_QML=OFF
)
modules=(qtbase qtdeclarative qtsvg qcoro)
# Minutes per module at 4 jobs on a busy 8-core machine, for the estimate: whole builds took
# 75 to 103 minutes, shared out here by the size of each module's build.
declare -A minutes_low=([qtbase]=47 [qtdeclarative]=23 [qtsvg]=3 [qcoro]=2)
declare -A minutes_high=([qtbase]=66 [qtdeclarative]=32 [qtsvg]=4 [qcoro]=3)
# The mingw-w64 compiler the cache is built with, as `x86_64-w64-mingw32-g++-posix
# -dumpfullversion` prints it (Debian 12's). Named here rather than asked of the compiler, so that
# the cache's name is the same before the script installs the compiler as after; the build
# stops when the installed compiler is another.
mingw_version=12-posix

options_hash=$({
  echo "qt=$qt_version qcoro=$qcoro_version modules=${modules[*]}"
  echo "${qtbase_options[*]}"; echo "${module_options[*]}"; echo "${declarative_options[*]}"
  declare -f prune_declarative
  echo "${qcoro_options[*]}"
  cat "$toolchain"
  echo "$mingw_version"
} | sha256sum | cut -c1-12)
prefix=$cache_root/qt-$qt_version-mingw-$options_hash
work=$cache_root/qt-$qt_version-mingw-$options_hash.work
complete_mark=$prefix/.complete
# The newest complete cache is also reachable under a name without the hash.
latest=$cache_root/qt-$qt_version-mingw

case "${1:-}" in
  --print-prefix) echo "$prefix"; exit 0 ;;
  --check) [ -f "$complete_mark" ]; exit $? ;;
  -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
esac

if [ -f "$complete_mark" ]; then
  echo "Qt $qt_version for Windows is already built in $prefix"
  ln -sfn "$(basename "$prefix")" "$latest"
  exit 0
fi

sources_dir=${1:-${LUDO_QT_SOURCES:-$repo/../shared/vendor/qt-windows}}
mkdir -p "$prefix" "$work"
log=$work/build.log
echo "Qt $qt_version for Windows -> $prefix (log: $log)"
echo "=== $(date -u '+%F %T') start, $jobs jobs" >>"$log"
started=$(date +%s)

# Progress goes to stderr, so functions can print their results on stdout.
say() { echo "[build-qt-windows $(date -u +%T)] $*" | tee -a "$log" >&2; }
fail() { say "FAILED: $*"; say "see $log"; exit 1; }
trap 'say "FAILED at line $LINENO"' ERR

# --- host tools -------------------------------------------------------------
# Qt's cross-build runs the host's own Qt tools (moc, rcc, qsb, qmlcachegen...).
host_packages=(
  cmake ninja-build g++-mingw-w64-x86-64-posix dpkg-dev xz-utils
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-shader-baker qt6-shadertools-dev
)
missing=()
for p in "${host_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing host packages: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Waits for another apt's lock instead of stopping on it.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}" >>"$log" 2>&1 || fail "could not install ${missing[*]}"
fi
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo "none")
[ "$compiler_version" = "$mingw_version" ] \
  || fail "the cache is named for mingw-w64 g++ $mingw_version, but the compiler here is $compiler_version: set mingw_version in $0 to it"

# --- sources ----------------------------------------------------------------
downloads=$work/downloads
mkdir -p "$downloads"

# Checks NAME in the sources folder against its SHA256SUMS; prints its path.
vendored() {
  local name=$1 sums=$sources_dir/SHA256SUMS
  [ -f "$sources_dir/$name" ] || return 1
  [ -f "$sums" ] || fail "$sums is missing"
  grep -q "  $name\$" "$sums" || fail "$name is not listed in $sums"
  (cd "$sources_dir" && grep "  $name\$" SHA256SUMS | sha256sum -c --quiet - >>"$log" 2>&1) \
    || fail "$sources_dir/$name does not match its checksum"
  echo "$sources_dir/$name"
}

# A private apt set-up with deb-src entries for the machine's own Debian
# archive, so the system's apt state is never touched.
apt_dir=$work/apt
apt_opts=(
  -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root -o Debug::NoLocking=true
)
apt_ready=""
private_apt() {
  [ -n "$apt_ready" ] && return "$apt_ready"
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local out=$apt_dir/sources/debian-src.sources
  : >"$out"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types:.*/Types: deb-src/' >>"$out"
  fi
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources/debian-src.list" || true
  fi
  if apt-get "${apt_opts[@]}" update >>"$log" 2>&1; then apt_ready=0; else apt_ready=1; fi
  return "$apt_ready"
}

# Sets $found to Debian's upstream tarball for source package PKG, whose name
# starts with PATTERN: fetched from the archive, or else from the folder.
debian_orig() {
  local pkg=$1 pattern=$2
  found=$(ls "$downloads"/${pattern}*.orig.tar.* 2>/dev/null | head -n1 || true)
  if [ -z "$found" ] && private_apt; then
    say "fetching $pkg from Debian's archive"
    (cd "$downloads" && apt-get "${apt_opts[@]}" source --download-only "$pkg" >>"$log" 2>&1) || true
    found=$(ls "$downloads"/${pattern}*.orig.tar.* 2>/dev/null | head -n1 || true)
  fi
  if [ -z "$found" ]; then
    local name
    for name in $(cd "$sources_dir" 2>/dev/null && ls ${pattern}*.orig.tar.* 2>/dev/null); do
      found=$(vendored "$name") && break
    done
  fi
  [ -n "$found" ] || fail "no sources for $pkg: Debian's archive did not serve them and $sources_dir has no ${pattern}*.orig.tar.*"
}

src=$work/src
mkdir -p "$src"
# Unpacks TARBALL into $src once; sets $unpacked to the folder it made.
unpack() {
  local tarball=$1 top
  # tar stops early on the closed pipe; only the first name matters.
  top=$(tar tf "$tarball" 2>/dev/null | head -n1 | cut -d/ -f1) || true
  [ -n "$top" ] || fail "cannot read $tarball"
  if [ ! -f "$src/$top/.unpacked" ]; then
    say "unpacking $(basename "$tarball")"
    rm -rf "${src:?}/$top"
    tar xf "$tarball" -C "$src" || fail "cannot unpack $tarball"
    touch "$src/$top/.unpacked"
  fi
  unpacked=$src/$top
}

declare -A source_of
debian_orig qt6-base "qt6-base_$qt_version"
unpack "$found"
source_of[qtbase]=$unpacked
vendor=$(vendored "$vendor_tarball") || fail "$sources_dir/$vendor_tarball is missing (pass the sources folder as the first argument)"
if [ ! -f "$src/.vendor-unpacked" ]; then
  say "unpacking $vendor_tarball"
  tar xf "$vendor" -C "$src"
  touch "$src/.vendor-unpacked"
fi
source_of[qtdeclarative]=$src/qtdeclarative-$qt_version
prune_declarative "${source_of[qtdeclarative]}"
source_of[qtsvg]=$src/qtsvg-$qt_version
source_of[qcoro]=$src/qcoro-$qcoro_version

# --- building ---------------------------------------------------------------
remaining_minutes() {
  local low=0 high=0 m
  for m in "${modules[@]}"; do
    [ -f "$prefix/.done-$m" ] && continue
    low=$((low + minutes_low[$m]))
    high=$((high + minutes_high[$m]))
  done
  # Fewer jobs take longer in proportion; more help less than that on a shared machine, so
  # the slow end stays as measured.
  low=$(((low * 4 + jobs - 1) / jobs))
  [ "$jobs" -ge 4 ] || high=$(((high * 4 + jobs - 1) / jobs))
  echo "$low to $high"
}

# Shows one line in a few hundred of ninja's progress, so a long step is
# visibly alive without flooding the terminal.
progress() { awk -v tag="$1" '/^\[[0-9]+\/[0-9]+\]/ { n++; if (n % 300 == 0) { split($1, a, /[\[\/\]]/); printf "[build-qt-windows] %s %s/%s\n", tag, a[2], a[3]; fflush() } }'; }

step=0
for m in "${modules[@]}"; do
  step=$((step + 1))
  if [ -f "$prefix/.done-$m" ]; then
    say "$step/${#modules[@]} $m: already built"
    continue
  fi
  say "$step/${#modules[@]} $m: building (about $(remaining_minutes) minutes left for everything at $jobs jobs)"
  build=$work/build/$m
  mkdir -p "$build"
  case $m in
    qtbase) configure=(cmake -G Ninja "${source_of[$m]}" "-DCMAKE_TOOLCHAIN_FILE=$toolchain"
                       "-DCMAKE_INSTALL_PREFIX=$prefix" "${qtbase_options[@]}") ;;
    # qt-cmake, so that QCoro finds the cross-built Qt and its host tools as Qt's own modules do.
    qcoro) configure=("$prefix/bin/qt-cmake" -G Ninja "${source_of[$m]}"
                      "-DCMAKE_INSTALL_PREFIX=$prefix" "${qcoro_options[@]}") ;;
    qtdeclarative) configure=("$prefix/bin/qt-cmake" -G Ninja "${source_of[$m]}" "${module_options[@]}"
                              "${declarative_options[@]}") ;;
    *) configure=("$prefix/bin/qt-cmake" -G Ninja "${source_of[$m]}" "${module_options[@]}") ;;
  esac
  (cd "$build" && "${configure[@]}") >>"$log" 2>&1 || fail "$m: configure"
  (cd "$build" && NINJA_STATUS="[%f/%t] " ninja -j "$jobs" 2>&1 | tee -a "$log" | progress "$m") || fail "$m: build"
  (cd "$build" && cmake --install . >>"$log" 2>&1) || fail "$m: install"
  touch "$prefix/.done-$m"
done

# The licence texts the Windows package ships, taken from the sources built.
mkdir -p "$prefix/licenses"
for m in qtbase qtdeclarative qtsvg; do
  if [ -d "${source_of[$m]}/LICENSES" ]; then
    mkdir -p "$prefix/licenses/$m"
    cp -r "${source_of[$m]}/LICENSES/." "$prefix/licenses/$m/"
  fi
done
mkdir -p "$prefix/licenses/qcoro"
cp "${source_of[qcoro]}/LICENSE" "$prefix/licenses/qcoro/" 2>/dev/null || true
cp -r "${source_of[qcoro]}/LICENSES/." "$prefix/licenses/qcoro/" 2>/dev/null || true
cp "$log" "$prefix/build.log"

touch "$complete_mark"
ln -sfn "$(basename "$prefix")" "$latest"
elapsed=$((($(date +%s) - started) / 60))
say "done in $elapsed minutes: $prefix ($(du -sh "$prefix" | cut -f1)); the build trees in $work can be deleted"
