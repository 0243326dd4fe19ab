#!/bin/sh
# Runs a command on a private virtual X server. Each try takes an explicit
# display, whose lock file Xvfb creates atomically, so runs side by side
# never share a server; -displayfd tells when the server is ready, and
# -noreset keeps it from resetting (and refusing clients) whenever the
# last client leaves.
# Usage: with-xvfb.sh DEPTH COMMAND...
depth=$1; shift
tmp=$(mktemp -d)
n=$((200 + $$ % 500))
tries=0
while :; do
  : >"$tmp/display"
  Xvfb ":$n" -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/log" &
  server=$!
  while [ ! -s "$tmp/display" ] && kill -0 $server 2>/dev/null; do sleep 0.05; done
  [ -s "$tmp/display" ] && break
  wait $server 2>/dev/null
  tries=$((tries + 1))
  if [ $tries -ge 50 ]; then cat "$tmp/log" >&2; rm -rf "$tmp"; exit 1; fi
  n=$((n + 1))
done
DISPLAY=":$n"
export DISPLAY
"$@"
rc=$?
kill $server 2>/dev/null
wait $server 2>/dev/null
rm -rf "$tmp"
exit $rc
