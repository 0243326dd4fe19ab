#!/bin/sh
# Runs every fuzz target of a fuzz build: first once over each input of its
# corpus in the tree (the seeds and every input that ever crashed), then
# fuzzing for a bounded time on a scratch copy. Fails on any crash, leak,
# timeout or sanitizer report; the input that caused it is kept under
# BUILD/fuzz-run/TARGET/ and belongs in tests/fuzz/corpus/TARGET/ once mended.
#   run.sh BUILD [SECONDS_EACH] [JOBS]
# The time of each target shrinks so that the whole step stays within
# FUZZ_BUDGET seconds (480 by default).
set -u
build=$(cd "$1" && pwd)
secs=${2:-60}
jobs=${3:-$(nproc)}
budget=${FUZZ_BUDGET:-480}
here=$(cd "$(dirname "$0")" && pwd)
out=$build/fuzz-run
targets=$(ls "$here/corpus")
count=$(echo "$targets" | wc -w)
[ "$jobs" -gt "$count" ] && jobs=$count
rounds=$(( (count + jobs - 1) / jobs ))
[ $(( secs * rounds )) -gt "$budget" ] && secs=$(( budget / rounds ))
rm -rf "$out"
mkdir -p "$out"
echo "fuzz: $count targets, $secs s each, $jobs at a time"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in $targets; do echo "$t"; done | xargs -P "$jobs" -I{} sh -c '
  t={}; bin="$0/tests/fuzz/fuzz_$t"; dir="$1/$t"
  mkdir -p "$dir/corpus"
  flags="-timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=320 -artifact_prefix=$dir/"
  # libjpeg prints a warning for most damaged pictures: keep it out of the log
  case $t in jpeg|library) flags="$flags -close_fd_mask=2";; esac
  if ! "$bin" $flags -runs=0 "$2/corpus/$t" >"$dir/regress.log" 2>&1; then
    echo "fuzz: $t FAILED on its corpus (see $dir/regress.log)"; exit 1
  fi
  if ! "$bin" $flags -max_total_time=$3 -print_final_stats=1 "$dir/corpus" "$2/corpus/$t" >"$dir/fuzz.log" 2>&1; then
    echo "fuzz: $t FAILED (see $dir/fuzz.log)"; tail -n 40 "$dir/fuzz.log"; exit 1
  fi
  runs=$(sed -n "s/^stat::number_of_executed_units: *//p" "$dir/fuzz.log")
  cov=$(grep -o "cov: [0-9]*" "$dir/fuzz.log" | tail -n 1)
  echo "fuzz: $t ok, $runs runs, $cov"
' "$build" "$out" "$here" "$secs"
status=$?
if [ $status -ne 0 ]; then
  ls "$out"/*/crash-* "$out"/*/leak-* "$out"/*/timeout-* "$out"/*/oom-* 2>/dev/null
  echo "fuzz: FAILED"
  exit 1
fi
echo "fuzz: every target ran clean"
