#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite (window tests need a
# display, so the suite runs under a virtual X server).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
# A test that would skip for want of its data (the data folder, the built game, an installed font
# or tool) fails here instead.
export CORVANEL_TESTS_REQUIRE_DATA=1
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
