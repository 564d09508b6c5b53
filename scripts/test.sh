#!/usr/bin/env bash
# Builds Tavrenn with its tests (installing what they need) and runs them all,
# after checking the layers of the includes and the formatting of the sources,
# and clang-tidy's checks over the program's sources once it is built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-layers.py
scripts/check-format.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRENN_BUILD_TESTS=ON >/dev/null
cmake --build build-tests
scripts/check-tidy.sh
ctest --test-dir build-tests --output-on-failure -j"$(nproc)"
# The Debian package from the same build, and what it holds.
scripts/check-package.sh "$(TAVRENN_JOBS=6 scripts/package.sh build-tests)"
