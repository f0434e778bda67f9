#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
# Usage: scripts/test.sh   (build directory: $BUILD_DIR, default build)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh $(cat scripts/build-packages.txt scripts/test-packages.txt)

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DFOLIX_WERROR=ON -DBUILD_TESTING=ON
cmake --build "$build" -j"${JOBS:-8}"
# The GUI tests run on the offscreen platform; no display is needed.
export QT_QPA_PLATFORM=offscreen
exec ctest --test-dir "$build" --output-on-failure -j"${JOBS:-8}"
