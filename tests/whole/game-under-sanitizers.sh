#!/bin/sh
# A whole game of the sanitizer build, driven by real key presses and mouse
# clicks through xdotool on the X display given: start, a new player, the
# first built-in level played to its end, the editor (draw, save through
# the file selector, test run) and quit. Fails on any sanitizer report and
# on any leak but SDL_mixer's copy of each MIDI file and the two strings
# that Xlib's locale set-up keeps to the end (neither can be freed by us).
#   game-under-sanitizers.sh BUILD_DIR      (DISPLAY set, e.g. by tools/with-xvfb.sh)
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/mirelode-whole-XXXXXX)
[ -z "${KEEP:-}" ] && trap 'rm -rf "$work"' EXIT
mkdir "$work/Data"
ln -s "$build/Data/Drovek.dat" "$work/Data/Drovek.dat"
printf 'leak:libSDL_mixer-1.2.so.0\nleak:libX11.so.6\n' > "$work/lsan.supp"
cd "$work"

fail() {
  echo "whole game: FAILED: $*"
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  echo "--- stderr"; tail -n 60 "$work/stderr.txt"
  echo "--- log"; cat "$work/Data/Error.txt" 2>/dev/null
  exit 1
}

# One press of a key: held long enough for a few ticks, short of a whole move.
tap() { xdotool keydown "$1"; sleep 0.08; xdotool keyup "$1"; sleep "${2:-0.4}"; }
# One cell: a press shorter than a move, then the rest of the move.
step() { xdotool keydown "$1"; sleep 0.04; xdotool keyup "$1"; sleep "${STEP_WAIT:-0.3}"; }
# Moves of the player, one cell a press: tap DIRECTION COUNT.
walk() { i=0; while [ $i -lt "$2" ]; do step "$1"; i=$((i + 1)); done; }
typeword() { for c in $(echo "$1" | sed 's/./& /g'); do tap "$c" 0.25; done; }

SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/drovek-sdl" >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!

win=$(xdotool search --sync --onlyvisible --name '' 2>/dev/null | head -n 1)
[ -n "$win" ] || fail "no window"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 8   # start-up under the sanitizers, and the title's first calls

# A new player: the list holds only "New player", which opens the name page.
typeword tester
tap Return 1.5
[ -f "$work/Data/Tester/Progress.dat" ] || fail "no player file after the name"

# Start playing: the built-in set's map, level 0, then its solution by hand.
tap s 3
tap Return 4
tap space 2   # a level starts paused
walk Right 8; walk Right 4; walk Down 2; walk Right 2; walk Down 5
walk Left 8; walk Left 6; walk Up 5; walk Down 4; walk Right 7; walk Up 3
[ -n "${KEEP:-}" ] && import -window root "$work/after-walk.png"
sleep 4
tap space 4
ls "$work/Data/Tester/"*.MLV >/dev/null 2>&1 || fail "level 0 was not won (no solution file)"

# Back to the title menu, into the editor: draw, save as "mine", test run.
tap Escape 3
tap e 4
xdotool mousemove --window "$win" 300 300 click 1
sleep 0.5
xdotool mousemove --window "$win" 340 300 click 1
sleep 1
tap s 3
typeword mine
tap Return 3
tap Escape 3
ls "$work/"*.MLV "$work/"*.mlv "$work/"*/*.MLV 2>/dev/null | grep -qi mine || fail "the level was not saved"
tap t 4
tap Escape 4
tap f 3
tap q 3

# The program ends by itself; the sanitizers' leak check runs at its exit.
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 120 ]; do sleep 0.5; i=$((i + 1)); done
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"; sleep 5
  kill -0 "$pid" 2>/dev/null && fail "the program did not quit"
fi
wait "$pid"
status=$?
if grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)" "$work/stderr.txt"; then
  fail "sanitizer report"
fi
[ $status -eq 0 ] || fail "exit status $status"
echo "whole game: ok (player, level 0 won, editor draw, save, test run, quit; no sanitizer report)"
