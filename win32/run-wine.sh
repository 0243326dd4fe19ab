#!/bin/sh
# Runs the Windows program under wine on the current display, in the build
# folder's own wine prefix. Usage: run-wine.sh BUILD-FOLDER
set -eu
B=$(cd "$1" && pwd)
export WINEPREFIX="$B/pfx" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX"
cd "$B"
exec wine Drovek.exe
