#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target ludo-quenzy ludo_app
exec build/default/launcher/ludo-quenzy "$@"
