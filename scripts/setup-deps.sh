#!/usr/bin/env bash
# Installs the Debian packages Quorvy needs, and nothing when all are present.
# Runs apt-get update once, only when something is missing; uses sudo when not root.
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build ccache g++ pkg-config
  # Qt 6 Quick program
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick-dialogs qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  qt6-multimedia-dev qt6-websockets-dev qt6-networkauth-dev qtkeychain-qt6-dev
  fonts-noto-color-emoji
  # local database
  libsqlite3-dev
  # server
  libboost-dev libboost-system-dev nlohmann-json3-dev libsodium-dev libcurl4-openssl-dev libssl-dev
  # PostgreSQL: the client library, and the server the tests start a throw-away cluster of
  libpq-dev postgresql-15
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # reference Sudoku generator and solver for scripts/sudoku-vs-qqwing.sh
  qqwing
  # a virtual display for `make run` on a machine without one
  xvfb xauth
  # packaging: Debian package tools and the validators of the desktop entry and metadata
  dpkg-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  [[ "$p" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
