#!/usr/bin/env bash
# Builds the Debian package of Tavrenn (tavrenn_<version>_amd64.deb) in a
# build folder (default build/, made when missing) and prints its path.
# Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRENN_BUILD_TESTS=OFF >&2
fi
cmake --build "$build" -j"${TAVRENN_JOBS:-6}" >&2
# dpkg-shlibdeps needs a debian/control beside the files it looks at, and
# CPack works on its own copy; the umask decides the modes in the package.
(umask 022 && cmake --build "$build" --target package >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/tavrenn_${version}_amd64.deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"
