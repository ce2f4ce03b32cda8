#!/usr/bin/env bash
# idlebench: the game's processor time while it sits idle on each screen of the betting-and-life
# road: the main menu, the flat of a new game, the betting shop before the off, the shop during a
# race, the flat after a game week lived with three meals a day, and the pub after it. Starts the
# built game on a virtual X server of its own with a fresh per-user folder and drives it there
# with xdotool as a player would; for each screen it reads the CPU time of the game process (all
# its threads, the software renderer's among them) from /proc over a measured span and prints it
# as a share of one core, with the process's resident memory. Not part of the tests.
#   tools/idlebench/idlebench.sh [build folder] [seconds measured] [folder for screenshots]
# Needs Xvfb, xdotool and ImageMagick's import (tools/install-deps.sh installs them).
set -euo pipefail
build="${1:-build}"
span="${2:-10}"
shots="${3:-}"
game="$(cd "$build" && pwd)/bin/game"
[ -x "$game" ] || { echo "idlebench: no game at $game" >&2; exit 1; }
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "idlebench: needs $tool" >&2; exit 1; }
done

home="$(mktemp -d)"
display=""
for n in $(seq 140 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "idlebench: no free display" >&2; exit 1; }
xvfb=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    sleep 1
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 2
export DISPLAY="$display"
(cd "$(dirname "$game")" && HOME="$home" SDL_AUDIODRIVER=dummy CORVANEL_NO_DIALOGS=1 exec "$game") >"$home/out.txt" 2>&1 &
pid=$!
sleep 8
kill -0 "$pid" 2>/dev/null || { echo "idlebench: the game did not start" >&2; cat "$home/out.txt" >&2; exit 1; }

# The game's window: its corner and size on the display. The flat's objects are placed in a
# 1920 x 1080 layout scaled to the window; the menus are in the window's own pixels.
geometry=$(xwininfo -root -tree | awk '/"Corvanel"/ { print $(NF-1) }' | head -1)
[ -n "$geometry" ] || { echo "idlebench: no game window" >&2; exit 1; }
winW=${geometry%%x*}; rest=${geometry#*x}; winH=${rest%%+*}; rest=${rest#*+}; winX=${rest%%+*}; winY=${rest#*+}
# A press and release at a point of the window (wx, wy) or of the layout (lx, ly); the pointer then
# rests at the top of the window, clear of every object.
press() {
    xdotool mousemove "$1" "$2"
    sleep 0.4
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
    xdotool mousemove "$((winX + winW / 2))" "$((winY + 8))"
}
wclick() { press "$((winX + $1))" "$((winY + $2))"; }
lclick() { press "$((winX + $1 * winW / 1920))" "$((winY + $2 * winH / 1080))"; }
key() { xdotool key "$1"; }
shot() { if [ -n "$shots" ]; then import -window root "$shots/idle_$1.png"; fi; }

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
rssMb() { awk '/^VmRSS/ { printf "%d", $2 / 1024 }' "/proc/$pid/status"; }
hz=$(getconf CLK_TCK)
measure() {
    kill -0 "$pid" 2>/dev/null || { echo "idlebench: the game ended before $1" >&2; cat "$home/out.txt" >&2; exit 1; }
    shot "${1// /_}"
    local t0 t1 s0 s1
    t0=$(ticks); s0=$(date +%s.%N)
    sleep "$span"
    t1=$(ticks); s1=$(date +%s.%N)
    awk -v n="$1" -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" -v m="$(rssMb)" \
        'BEGIN { printf "idle %-18s %6.1f %% of one core over %.1f s, %d MB resident\n", n ":", 100 * t / hz / (b - a), b - a, m }'
}

# The kebab house's menu rows in a window 768 high (the menu, its way home and its notice share
# the height below the title): the middle of row k.
menuRowY() { echo $(( winH / 6 + 96 + ($1 - 1) * (winH - 10 - winH / 6 - 96) / 19 - 14 )); }

measure "main menu"
# NEW GAME, the first item of the menu's list on the television (its canvas point 100, 81).
lclick 200 752
sleep 6
press "$((winX + winW / 2))" "$((winY + 8))"
measure "flat"

# The betting shop opens at 11:30; a new game wakes the player at 11:45.
lclick 830 620
sleep 9
measure "shop"
# The skip button, until the clock reaches the first off and the race runs.
for n in 1 2 3 4 5 6 7; do
    wclick 57 185
    sleep 2
done
sleep 3
measure "race"
# The race's own finish key, the result, then the shop's exit button.
key Escape
sleep 10
wclick 57 363
sleep 10

# The kebab house's menu rows used: cheesy chips, a meal, and a mug of tea, the cheapest drink.
meal=8
drink=15
# A visit to the kebab house buying the rows given, and home again.
eat() {
    lclick 1040 640
    sleep 4
    for row in "$@"; do
        wclick 290 "$(menuRowY "$row")"
        sleep 1
    done
    key Escape
    sleep 6
}
# Bed and sleep option k (1 hour, 4 hours, 8 hours, the next mid day): the options stand 40 apart
# from 40 under the menu's title.
rest() {
    lclick 1700 1040
    sleep 4
    wclick 300 "$((winH / 6 + 40 * $1 + 12))"
    sleep 8
}
# A game week as a newcomer lives it, three meals a day: one with two drinks on waking, one with
# a drink four hours later and one with two drinks four hours after that, then bed until the next
# mid day. The player lives through the week on the money a new game starts with.
for day in 1 2 3 4 5 6 7; do
    eat "$meal" "$drink" "$drink"
    rest 2
    eat "$meal" "$drink"
    rest 2
    eat "$meal" "$drink" "$drink"
    rest 4
done
measure "flat after a week"

# The pub opens at noon and the week ends on waking at 11:58: an hour in bed, then the pub, where
# its evening passes and the card is dealt and applied.
rest 1
lclick 1260 625
sleep 30
measure "pub"
key Escape
sleep 6
