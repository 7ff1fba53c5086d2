#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs (--play), or the game, its
# tools and its tests (no argument).
# Only what is missing is installed, so a second run costs a second.
set -euo pipefail

# What building and playing the game needs (the score server beside it too).
packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcurl4-openssl-dev libpugixml-dev libdbus-1-dev
  libssl-dev libsqlite3-dev libcpp-httplib-dev libpq-dev zlib1g-dev
)
case "${1:-}" in
  --play) ;;
  # Only for the balancing tools (tools/winrates plots the difficulty curve).
  --tools) packages+=(python3-matplotlib) ;;
  # What the tests need as well: the test frameworks, a database server for the
  # score server's tests, a load generator, clang for the fuzz targets, a
  # virtual display with mouse events for the window tests, and Tiled's
  # command line for the level files' round trip.
  *) packages+=(
       postgresql wrk googletest libgtest-dev libgmock-dev libbenchmark-dev
       clang libclang-rt-14-dev xvfb xdotool tiled libpcre2-dev) ;;
esac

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
