#!/usr/bin/env bash
# Writes tests/facade/data/season_regression.txt, the stored season regression, anew from the
# code as it stands. Run it only when a change is meant to alter race results, look over the
# diff of the file, and commit it with the change.
#   tools/regen-season-regression.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j8 --target corvanel_data test_facade
cd "$build/tests"
CORVANEL_REGENERATE_REGRESSION=1 ./test_facade --gtest_brief=1 \
  --gtest_filter=SeasonRegression.TheSeededSeasonMatchesTheStoredSummary
cd - >/dev/null
git --no-pager diff --stat -- tests/facade/data/season_regression.txt
