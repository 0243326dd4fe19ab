#!/bin/sh
# Installs the Debian packages the build, the data builder and the tests need,
# only those that are missing.
set -e
# SDL_mixer plays MIDI music through FluidSynth with the General MIDI
# soundfont that fluid-soundfont-gm links as /usr/share/sounds/sf3/default-GM.sf3.
PKGS="g++ cmake make pkg-config libsdl1.2-dev libsdl-mixer1.2-dev libjpeg62-turbo-dev
libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev fonts-dejavu-core
libfluidsynth3 fluid-soundfont-gm xvfb xauth xdotool imagemagick libjpeg-turbo-progs
clang libclang-rt-14-dev"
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
