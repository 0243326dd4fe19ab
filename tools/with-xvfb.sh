#!/bin/sh
# Runs a command on a private virtual X server. The server picks a free
# display itself (-displayfd), so several runs at once never share one.
# Usage: with-xvfb.sh DEPTH COMMAND...
depth=$1; shift
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp 3>"$tmp/display" 2>"$tmp/log" &
server=$!
i=0
while [ ! -s "$tmp/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -s "$tmp/display" ]; then
  cat "$tmp/log" >&2; kill $server 2>/dev/null; rm -rf "$tmp"; exit 1
fi
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY
"$@"
rc=$?
kill $server 2>/dev/null
wait $server 2>/dev/null
rm -rf "$tmp"
exit $rc
