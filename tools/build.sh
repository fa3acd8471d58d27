#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks in ./build. Under CI (CI=true) a
# compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
settings=()
[ "${CI:-}" = true ] && settings+=(-DAK_WERROR=ON)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${settings[@]}"
cmake --build build --parallel "$(nproc)"
