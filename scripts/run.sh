#!/usr/bin/env bash
# Builds Tavrenn (installing what the build needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRENN_BUILD_TESTS=OFF >/dev/null
cmake --build build
exec build/tavrenn "$@"
