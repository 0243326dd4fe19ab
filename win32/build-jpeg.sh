#!/bin/sh
# Builds a static libjpeg (6b interface) for the Windows program from
# Debian's own libjpeg-turbo source package, into the folder given.
# The source comes through a private source list inside that folder, so the
# system's apt lists stay untouched. A second run finds the result and stops.
# Usage: build-jpeg.sh FOLDER TOOLCHAIN-FILE
set -eu
W=$1
TC=$2
[ -f "$W/lib/libjpeg.a" ] && [ -f "$W/include/jconfig.h" ] && exit 0
mkdir -p "$W/apt/lists/partial" "$W/apt/cache/archives/partial" "$W/src" "$W/lib" "$W/include"
# The same archive and suite the machine's own apt sources use.
uri=$( (grep -rhoE "^(URIs:|deb) +[^ ]+/debian/?$" /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null || true) | awk '{print $2}' | head -1)
[ -n "$uri" ] || uri=http://deb.debian.org/debian
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src $uri $suite main" > "$W/apt/sources.list"
A="-o Dir::Etc::SourceList=$W/apt/sources.list -o Dir::Etc::SourceParts=/nonexistent -o Dir::State::Lists=$W/apt/lists -o Dir::Cache=$W/apt/cache"
if ! ls "$W"/src/libjpeg-turbo_*.orig.tar.gz >/dev/null 2>&1; then
  apt-get $A update -qq
  (cd "$W/src" && apt-get $A source --download-only -qq libjpeg-turbo)
fi
(cd "$W/src" && rm -rf libjpeg-turbo-*/ && tar xzf libjpeg-turbo_*.orig.tar.gz)
src=$(ls -d "$W"/src/libjpeg-turbo-*/ | head -1)
cmake -S "$src" -B "$W/jb" -DCMAKE_TOOLCHAIN_FILE="$TC" -DWITH_SIMD=0 -DENABLE_SHARED=0 \
  -DWITH_TURBOJPEG=0 -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$W/inst" >/dev/null
cmake --build "$W/jb" -j "${JOBS:-6}" --target jpeg-static >/dev/null
cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$W/jb/jconfig.h" "$W/include/"
cp "$W/jb/libjpeg.a" "$W/lib/libjpeg.a"
