#!/bin/bash
# Smoke tests of Drovek.exe under wine on a private virtual X server, in a
# fresh wine prefix: start, title picture, typed name, close button, full
# screen, no sound device, registry, start from another folder, library
# missing. Usage: smoke.sh BUILD-FOLDER (holding Drovek.exe and Data/)
set -u
B=$(cd "$1" && pwd)
W=$B/wine-tests
rm -rf "$W"
mkdir -p "$W"
export WINEPREFIX=$W/pfx WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
passed=0
failed=0

ok() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1"; failed=$((failed + 1)); }
check() { if eval "$2"; then ok "$1"; else fail "$1"; fi; }

# A private X server, as tools/with-xvfb.sh makes one.
start_x() {
  : >"$W/display"
  n=$((600 + $$ % 300))
  while :; do
    Xvfb ":$n" -displayfd 3 -screen 0 "1024x768x$1" -nolisten tcp -noreset 3>"$W/display" 2>/dev/null &
    xpid=$!
    while [ ! -s "$W/display" ] && kill -0 $xpid 2>/dev/null; do sleep 0.05; done
    [ -s "$W/display" ] && break
    n=$((n + 1))
  done
  export DISPLAY=":$n"
}
stop_x() { kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; }

# A copy of the program with its Data folder in folder $1.
install_to() {
  mkdir -p "$1/Data"
  cp "$B/Drovek.exe" "$1/"
  cp "$B/Data/Drovek.dat" "$1/Data/"
}

# Waits until a message box shows: light grey in the middle of the desktop.
await_box() {
  for _ in $(seq 1 40); do
    sleep 0.5
    import -window root "$W/q.png" 2>/dev/null
    [ "$(mean q 200x30+410+395)" -gt 850 ] && [ "$(spread q 200x30+410+395)" -lt 200 ] && break
  done
}

# Starts the program from folder $1 (the program itself at $2), answers the
# full-screen question with key $3; waits until the title shows.
start_game() {
  (cd "$1" && exec timeout 120 wine "$2" >"$W/wine.out" 2>&1) &
  gpid=$!
  await_box
  # Without a window manager the box has no focus: its Yes button is clicked.
  if [ "$3" = click-yes ]; then xdotool mousemove 479 412 click 1; else xdotool key "$3"; fi
  # Then the title comes (or the program ends).
  for _ in $(seq 1 60); do
    sleep 0.5
    kill -0 $gpid 2>/dev/null || break
    import -window root "$W/q.png" 2>/dev/null
    # The title's moon, in a window and in full screen alike.
    [ "$(mean q 40x20+602+125)" -gt 850 ] && break
  done
  sleep 1
}
# Waits for the program's end; its exit code in $rc.
wait_game() {
  for _ in $(seq 1 100); do kill -0 $gpid 2>/dev/null || break; sleep 0.1; done
  wait $gpid
  rc=$?
}
shot() { import -window root "$W/$1.png"; }
# Mean and spread of the brightness of a part of a screenshot.
mean() { convert "$W/$1.png" -crop "$2" -colorspace Gray -format "%[fx:int(mean*1000)]" info:; }
red() { convert "$W/$1.png" -crop "$2" -format "%[fx:int(mean.r*1000)]" info:; }
spread() { convert "$W/$1.png" -crop "$2" -colorspace Gray -format "%[fx:int(standard_deviation*1000)]" info:; }
# Pixels that differ between two screenshots in a part.
differ() {
  convert "$W/$1.png" -crop "$3" +repage "$W/a.png"
  convert "$W/$2.png" -crop "$3" +repage "$W/b.png"
  compare -metric AE -fuzz 5% "$W/a.png" "$W/b.png" null: 2>&1 | cut -d' ' -f1
}
close_button() { xdotool mousemove 792 11 click 1; }

trap 'wineserver -k 2>/dev/null; stop_x' EXIT
bash "$(dirname "$0")/../../win32/wine-prefix.sh" "$WINEPREFIX"
start_x 24

# Windowed start: the title picture, a typed name, Alt+F4 ignored, the close button.
G=$W/game
install_to "$G"
start_game "$G" Drovek.exe n
shot title
m=$(mean title 800x600+3+22); s=$(spread title 800x600+3+22)
check "windowed start shows the title picture (mean $m, spread $s)" '[ "$m" -gt 60 ] && [ "$s" -gt 60 ]'
# The moon of the title picture stands bright in the night sky.
check "the title picture is the title's (moon $(mean title 40x40+603+133))" '[ "$(mean title 40x40+603+133)" -gt 850 ]'
xdotool type --delay 120 ADA
# On a busy machine the program may take its queued keys a few seconds late.
for _ in $(seq 1 20); do
  sleep 0.5
  shot named
  d=$(differ title named 190x24+14+425)
  [ "$d" -gt 40 ] && break
done
sleep 1
shot named
d=$(differ title named 190x24+14+425)
check "a typed player name appears in the name box ($d pixels)" '[ "$d" -gt 40 ]'
d=$(differ title named 560x300+220+120)
check "typing changes nothing outside the name box ($d pixels)" '[ "$d" -lt 2000 ]'
xdotool key alt+F4
sleep 2
check "Alt+F4 does not end the program" 'kill -0 $gpid 2>/dev/null'
# Another window takes the focus: the game pauses; back to it, it resumes and
# draws again (the surfaces restored).
(wine notepad >/dev/null 2>&1) &
npid=$!
sleep 4
shot paused
xdotool type --delay 120 XY
sleep 1
shot paused2
d=$(differ paused paused2 190x24+14+425)
check "while another window is active the name box does not change ($d pixels)" '[ "$d" -lt 10 ]'
wine taskkill /f /im notepad.exe >/dev/null 2>&1
wait $npid 2>/dev/null
sleep 2
xdotool mousemove 400 300 click 1
sleep 1
xdotool type --delay 120 N
sleep 1
shot resumed
d=$(differ named resumed 190x24+14+425)
m=$(mean resumed 800x600+3+22)
check "back in the game it resumes: the title shows again and takes keys ($d pixels, mean $m)" '[ "$d" -gt 10 ] && [ "$m" -gt 60 ]'
close_button
wait_game
check "the close button gives exit code 0 (got $rc)" '[ "$rc" -eq 0 ]'
check "the log ends with Normal exit" 'tail -1 "$G/Data/Error.txt" | grep -q "Normal exit"'
check "the hall of fame is written whole, no temporary file left" \
  '[ -s "$G/Data/Mirlod.cfg" ] && ! ls "$G/Data" "$G" | grep -q "\.tmp"'
check "the music file is deleted at the end" '[ ! -f "$G/Mirelode.mid" ]'

# The registry entries written at that start.
q() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | grep REG_SZ | sed 's/.*REG_SZ *//'; }
check "HKCR\\.MLV names Drovek" '[ "$(q "HKCR\\.MLV")" = Drovek ]'
check "HKCR\\Drovek is a Drovek data file" '[ "$(q "HKCR\\Drovek")" = "Drovek data file" ]'
cmd=$(q 'HKCR\Drovek\shell\open\command')
check "the open command is the program's path and %1 ($cmd)" 'case "$cmd" in *\\game\\Drovek.exe\ %1) true;; *) false;; esac'
icon=$(q 'HKCR\Drovek\DefaultIcon')
check "the icon is the program's path and ,1 ($icon)" 'case "$icon" in *\\game\\Drovek.exe,1) true;; *) false;; esac'
wineserver -w

# A start from another folder finds the registered program's library.
O=$W/elsewhere
mkdir -p "$O"
start_game "$O" "$G/Drovek.exe" n
shot other
check "a start from another folder shows the title ($(mean other 800x600+3+22))" '[ "$(mean other 800x600+3+22)" -gt 60 ]'
close_button
wait_game
check "that start ends normally (exit code $rc)" '[ "$rc" -eq 0 ]'
check "its log is in the program's folder" 'tail -1 "$G/Data/Error.txt" | grep -q "Normal exit"'
check "the library is read from the program's folder, not the other one" '[ ! -f "$O/Data/Drovek.dat" ] && [ ! -f "$O/Data/Error.txt" ]'
wineserver -w

# Full screen: a display mode of 800 x 600.
start_game "$G" Drovek.exe y
shot full
size=$(convert "$W/full.png" -trim -format "%wx%h" info:)
m=$(mean full 800x600+0+0)
check "full screen shows the title picture in 800 x 600 (mean $m, content $size)" '[ "$m" -gt 60 ]'
check "the full-screen content is 800 x 600 ($size)" '[ "$size" = 800x600 ]'
xdotool key F10
sleep 2
check "F10 with a library does not end the program" 'kill -0 $gpid 2>/dev/null'
wineserver -k 2>/dev/null
wait $gpid 2>/dev/null
wineserver -w

# Without any sound device the program runs silent.
WINEDLLOVERRIDES="mscoree,mshtml=,winealsa.drv=,winepulse.drv=,wineoss.drv=" start_game "$G" Drovek.exe n
xdotool type --delay 120 BO
shot silent
check "without a sound device the title still runs ($(mean silent 800x600+3+22))" '[ "$(mean silent 800x600+3+22)" -gt 60 ]'
close_button
wait_game
check "without a sound device the program ends normally (exit code $rc)" '[ "$rc" -eq 0 ]'
wineserver -w

# The library missing and no registration: its message, logged before it is
# answered, and a failure exit.
wine reg delete 'HKCR\Drovek' /f >/dev/null 2>&1
wineserver -w
M=$W/missing
mkdir -p "$M"
cp "$B/Drovek.exe" "$M/"
(cd "$M" && exec timeout 120 wine Drovek.exe >"$W/wine.out" 2>&1) &
gpid=$!
await_box
xdotool key n
# The message comes in a box with the error icon and waits for the person.
sleep 1
await_box
shot missing
check "the library missing is told in a message box (icon red $(red missing 20x20+358+366))" \
  '[ "$(red missing 20x20+358+366)" -gt 700 ] && [ "$(mean missing 20x20+358+366)" -lt 700 ]'
check "the box waits for an answer" 'kill -0 $gpid 2>/dev/null'
check "the log holds the library message before the answer" 'grep -q "Error reading library file." "$M/Data/Error.txt"'
xdotool key Return
wait_game
check "the answered box ends with a failure exit (exit code $rc)" '[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ]'
wineserver -k 2>/dev/null; wineserver -w

# A 16-bit display: the window's picture goes from surface to surface
# without a change of depth.
wineserver -w
stop_x
start_x 16
start_game "$G" Drovek.exe n
shot x16
m=$(mean x16 800x600+3+22); s=$(spread x16 800x600+3+22)
check "on a 16-bit display the title picture shows (mean $m, spread $s, moon $(mean x16 40x40+603+133))" \
  '[ "$m" -gt 60 ] && [ "$s" -gt 60 ] && [ "$(mean x16 40x40+603+133)" -gt 850 ]'
close_button
wait_game
check "on a 16-bit display the close button gives exit code 0 (got $rc)" '[ "$rc" -eq 0 ]'
check "after five starts the hall of fame was replaced whole each time" \
  '[ -s "$G/Data/Mirlod.cfg" ] && ! ls "$G/Data" "$G" | grep -q "\.tmp"'

# Without wine's virtual desktop the display mode cannot change: the failed
# step and its DirectX result are logged, the screen message ends the run.
wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
wineserver -w
rm -f "$G/Data/Error.txt"
start_game "$G" Drovek.exe click-yes
wait_game
check "a display mode that cannot be set gives a failure exit (exit code $rc)" '[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ]'
check "its step and DirectX result are logged" \
  'grep -A1 "Changing display mode" "$G/Data/Error.txt" | tail -1 | grep -q "\] [A-Z].*\."'
check "the log ends with the screen message" 'grep -q "Failed to initialize the screen." "$G/Data/Error.txt"'
wineserver -k 2>/dev/null; wineserver -w

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
