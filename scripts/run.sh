#!/usr/bin/env bash
# Installs what is missing, builds, and plays. Arguments go to the client.
# With no display the client runs headless and plays by itself.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSB_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

client=build/release/bin/sealbound
if [ ! -x "$client" ]; then
    echo "run.sh: the client program is not built yet in this tree; see README.md" >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec "$client" --headless --autoplay "$@"
fi
exec "$client" "$@"
