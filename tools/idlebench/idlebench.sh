#!/usr/bin/env bash
# idlebench: the game's processor time while it sits idle on the main menu. Starts the built game
# under a virtual X server with a fresh per-user folder, lets it reach the main menu, then reads
# the CPU time of the game process (all its threads, the renderer's among them) from /proc over
# a measured span and prints it as a share of one core. Needs xvfb-run; not part of the tests.
#   tools/idlebench/idlebench.sh [build folder] [seconds measured] [seconds to settle]
set -euo pipefail
build="${1:-build}"
span="${2:-10}"
settle="${3:-5}"
game="$(cd "$build" && pwd)/bin/game"
[ -x "$game" ] || { echo "idlebench: no game at $game" >&2; exit 1; }
home="$(mktemp -d)"
trap 'kill "$runner" 2>/dev/null || true; rm -rf "$home"' EXIT
HOME="$home" SDL_AUDIODRIVER=dummy CORVANEL_NO_DIALOGS=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" >"$home/out.txt" 2>&1 &
runner=$!
sleep "$settle"
# The game is a descendant of the runner (xvfb-run starts it from its own shell).
pid=""
for candidate in $(pgrep -f "^$game" || true); do
    p=$candidate
    while [ "$p" -gt 1 ]; do
        if [ "$p" = "$runner" ]; then pid=$candidate; break 2; fi
        p=$(awk '{print $4}' "/proc/$p/stat" 2>/dev/null || echo 1)
    done
done
[ -n "$pid" ] || { echo "idlebench: the game did not start" >&2; cat "$home/out.txt" >&2; exit 1; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$span"
t1=$(ticks); s1=$(date +%s.%N)
kill "$pid"
awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" \
    'BEGIN { printf "idle main menu: %.1f %% of one core over %.1f s\n", 100 * t / hz / (b - a), b - a }'
