#!/usr/bin/env bash
# The layer check, a clang-format check of every tracked C++ file, then cppcheck over the sources.
set -euo pipefail
cd "$(dirname "$0")/.."

python3 scripts/check_layers.py

mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.hpp' '*.cc')
if [ ${#files[@]} -gt 0 ]; then
    clang-format --dry-run --Werror "${files[@]}"
    echo "lint: clang-format clean over ${#files[@]} files"
fi

mapfile -t sources < <(git ls-files '*.cpp' | grep -v -E '^(tests|bench|fuzz)/')
if [ ${#sources[@]} -gt 0 ]; then
    cppcheck --quiet --error-exitcode=1 --language=c++ --std=c++20 -j "$(nproc)" \
        --enable=warning,performance,portability --inline-suppr \
        --suppressions-list=scripts/cppcheck.supp -I . "${sources[@]}"
    echo "lint: cppcheck clean over ${#sources[@]} files"
fi
