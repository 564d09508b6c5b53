#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tavrenn
# need, only when one of them is missing. Runs apt-get as root (directly or
# through sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libofx-dev libqt6svg6 libgl-dev libcups2-dev
  fonts-liberation fontconfig
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy python3 git
  poppler-utils xvfb xauth openbox xdotool x11-utils
  ledger hledger
  dpkg-dev file lintian appstream desktop-file-utils shared-mime-info libglib2.0-bin man-db xdg-utils
  weston qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=900 update
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
