#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. AddressSanitizer + UndefinedBehaviorSanitizer build, every test through CTest;
#   2. ThreadSanitizer build of the tests labelled "socket";
#   3. a short, bounded run of each libFuzzer target over its seed corpus;
#   4. the linters;
#   5. a Release (-O3) build of the programs, tools and benchmarks, built only: the optimiser finds
#      warnings the other builds miss. It runs at the lowest priority beside steps 1 to 4, on the
#      CPU they leave idle.
# Every build treats warnings as errors. The sanitizer builds compile at -O1 with line tables only:
# that halves their compile time on a small runner and still gives file and line in every report.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

bash scripts/deps.sh

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

step() { printf '\n== %s ==\n' "$*"; }
sanitized_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSB_BENCH=OFF -DSB_WERROR=ON
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")

# In a session of its own, so that the trap can stop the whole build when a step fails.
mkdir -p build
release_log=build/o3.log
release_targets=(sealbound sealbound-server sealbound-wire sb-bundle sb-gen-models sb-gen-audio sb-gen-world
    check_data sb_benchmarks)
setsid nice -n 19 bash -c 'cmake -S . -B build/o3 -G Ninja -DCMAKE_BUILD_TYPE=Release -DSB_BENCH=ON -DSB_WERROR=ON \
    >/dev/null && cmake --build build/o3 -j "$1" --target $2' _ "$jobs" "${release_targets[*]}" >"$release_log" 2>&1 &
release_pid=$!
trap 'kill -- -"$release_pid" 2>/dev/null || true' EXIT

step "address + undefined sanitizer build"
cmake -S . -B build/asan -G Ninja -DSB_SANITIZE=address,undefined "${sanitized_flags[@]}" >/dev/null
cmake --build build/asan -j "$jobs"
step "all tests (address + undefined)"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600

step "thread sanitizer build of the socket tests"
cmake -S . -B build/tsan -G Ninja -DSB_SANITIZE=thread "${sanitized_flags[@]}" >/dev/null
cmake --build build/tsan -j "$jobs" --target sb_socket_tests
step "socket tests (thread)"
ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L socket --timeout 600

step "fuzz targets, bounded"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DSB_FUZZ=ON -DSB_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "$jobs"
for fuzzer in build/fuzz/bin/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus="$root/fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    log="$work.log"
    echo "$name: 20 s over $corpus"
    if ! "$fuzzer" -max_total_time=20 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        exit 1
    fi
    # libFuzzer's last status line: edges covered (cov), features (ft), corpus size, runs.
    echo "$name: $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
    rm -rf "$work" "$log"
done

step "lint"
bash scripts/lint.sh

step "release build (-O3), started at the beginning"
if ! wait "$release_pid"; then
    tail -n 80 "$release_log"
    exit 1
fi
trap - EXIT
tail -n 1 "$release_log"

echo
echo "test.sh: all steps passed"
