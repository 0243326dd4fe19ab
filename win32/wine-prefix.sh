#!/bin/sh
# Makes a fresh wine prefix with a 1024 x 768 virtual desktop (without it
# window moves and display-mode changes fail). Usage: wine-prefix.sh PREFIX
set -eu
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/.desktop-set" ] && exit 0
mkdir -p "$WINEPREFIX"
wineboot --init >/dev/null 2>&1
wineserver -w
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
wineserver -w
touch "$WINEPREFIX/.desktop-set"
