#!/bin/sh
# Installs the Debian packages the build, the data builder and the tests need,
# only those that are missing.
set -e
# The Windows program is cross-built with mingw-w64 and tested under wine64.
# SDL_mixer plays MIDI music through FluidSynth with the small General MIDI
# soundfont of timgm6mb-soundfont, which the audio back end points it at.
PKGS="g++ cmake make pkg-config libsdl1.2-dev libsdl-mixer1.2-dev libjpeg62-turbo-dev
libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev fonts-dejavu-core
libfluidsynth3 timgm6mb-soundfont xvfb xauth xdotool imagemagick libjpeg-turbo-progs
g++-mingw-w64-x86-64 wine wine64 clang libclang-rt-14-dev"
missing=""
for p in $PKGS; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
