#!/usr/bin/env bash
# The whole client process's CPU use (its bundled server included) with an idle window, at the
# login screen and in the game scene, under Xvfb with Mesa's software renderer.
# Usage: scripts/measure_idle_cpu.sh [BUILD_DIR] (default build/dev); MEASURE_SECONDS (default 8).
set -euo pipefail

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

client=$(realpath "${1:-build/dev}")/bin/sealbound
seconds=${MEASURE_SECONDS:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
mkdir -p "$HOME"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() { # PID LABEL
    local start end
    start=$(ticks "$1")
    sleep "$seconds"
    end=$(ticks "$1")
    awk -v ticks=$((end - start)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v label="$2" \
        'BEGIN { printf "%s: %.0f %% of one core over %d s\n", label, 100 * ticks / hz / s, s }'
}

"$client" >"$work/login.log" 2>&1 &
login=$!
sleep 5
measure "$login" "login screen"
kill "$login"
wait "$login" || true

"$client" --autoplay=idle >"$work/game.log" 2>&1 &
game=$!
for _ in $(seq 600); do
    grep -q "idling in the game scene" "$work/game.log" && break
    sleep 0.1
done
sleep 1
measure "$game" "game scene"
wait "$game"
