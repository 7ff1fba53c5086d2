#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tools and its tests need.
# Only what is missing is installed, so a second run costs a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcurl4-openssl-dev libpugixml-dev libdbus-1-dev
  libpcre2-dev libssl-dev libsqlite3-dev
  libcpp-httplib-dev libpq-dev zlib1g-dev postgresql wrk
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xdotool tiled
)
# Only for the balancing tools (tools/winrates plots the difficulty curve):
# scripts/install-deps.sh --tools
if [ "${1:-}" = "--tools" ]; then
  packages+=(python3-matplotlib)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
