#!/usr/bin/env bash
# Fails, naming the files, when a C++ file in the tree differs from what clang-format makes of it
# with the committed .clang-format. With --fix it formats them instead.
# Pinned to clang-format 14 (Debian 12's): other versions lay out some lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
command -v "$format" >/dev/null || { echo "check-format: $format is not installed" >&2; exit 1; }

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi

# One run over every file; clang-format names each file it would change in its errors.
mapfile -t unformatted < <("$format" --dry-run -Werror "${files[@]}" 2>&1 |
  sed -nE 's/^(.*):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "These files are not formatted (scripts/check-format.sh --fix formats them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
