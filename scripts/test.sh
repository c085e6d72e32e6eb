#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. AddressSanitizer + UndefinedBehaviorSanitizer build, every test through CTest;
#   2. ThreadSanitizer build of the tests labelled "socket";
#   3. a short, bounded run of each libFuzzer target over its seed corpus;
#   4. the linters.
# Every build treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

bash scripts/deps.sh

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

step() { printf '\n== %s ==\n' "$*"; }

step "address + undefined sanitizer build"
cmake -S . -B build/asan -G Ninja -DSB_SANITIZE=address,undefined -DSB_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/asan -j "$jobs"
step "all tests (address + undefined)"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600

step "thread sanitizer build of the socket tests"
cmake -S . -B build/tsan -G Ninja -DSB_SANITIZE=thread -DSB_BENCH=OFF -DSB_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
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
    echo "$name: 20 s over $corpus"
    "$fuzzer" -max_total_time=20 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work" "$corpus"
    rm -rf "$work"
done

step "lint"
bash scripts/lint.sh

echo
echo "test.sh: all steps passed"
