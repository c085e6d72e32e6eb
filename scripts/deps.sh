#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building, playing and testing need.
# Idempotent: only what is missing is installed, and apt-get update runs only then.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  g++ clang libclang-rt-14-dev
  clang-format cppcheck
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3 libsodium-dev libicu-dev libasio-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libfreetype-dev libfontconfig-dev librecast-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0 xvfb xauth fonts-wqy-microhei fontconfig
  protobuf-compiler libprotobuf-dev libsimdjson-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
