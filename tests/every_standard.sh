#!/usr/bin/env bash
# Builds the program's sources as every C++ standard they are promised to build as (the list in
# cmake/Standards.cmake), with each compiler, warnings and pedantic diagnostics as errors, and
# checks that every build prints the exact listing (the end-to-end case listing_then_pause_once).
# Each build lies in build-standards/COMPILER-c++N.
#
#   tests/every_standard.sh [COMPILER...]   default: g++ clang++
set -euo pipefail
cd "$(dirname "$0")/.."

compilers=("$@")
if ((${#compilers[@]} == 0)); then
    compilers=(g++ clang++)
fi
read -r -a standards <<<"$(cmake -P cmake/Standards.cmake)"
for compiler in "${compilers[@]}"; do
    for standard in "${standards[@]}"; do
        build="build-standards/$compiler-c++$standard"
        echo "== $compiler, C++$standard"
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
            -DLIST_DEMO_CXX_STANDARD="$standard" -DLIST_DEMO_WARNINGS_AS_ERRORS=ON >/dev/null
        cmake --build "$build" --target list_demo >/dev/null
        ctest --test-dir "$build" --output-on-failure --no-tests=error \
            -R '^list_demo\.listing_then_pause_once$'
    done
done
