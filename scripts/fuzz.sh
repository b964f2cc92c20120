#!/usr/bin/env bash
# scripts/fuzz.sh BUILD SECONDS: runs every fuzz target of the fuzz build BUILD (listed in
# BUILD/fuzz/targets.txt) for SECONDS, side by side. New inputs go to BUILD/fuzz/work/<name>/, a crash
# input to BUILD/fuzz/crashes/; any crash fails the run and shows the end of that target's log.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
list="$build/fuzz/targets.txt"
[ -f "$list" ] || { echo "no $list: configure with -DTQ_FUZZ=ON first" >&2; exit 2; }
mkdir -p "$build/fuzz/work" "$build/fuzz/crashes" "$build/fuzz/logs"

names=()
pids=()
while IFS='|' read -r name exe seeds; do
  [ -n "$name" ] || continue
  mkdir -p "$build/fuzz/work/$name"
  IFS=',' read -r -a seedDirs <<< "$seeds"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/crashes/$name-" "$build/fuzz/work/$name" "${seedDirs[@]}" \
    > "$build/fuzz/logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done < "$list"

passed=0
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log="$build/fuzz/logs/$name.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    echo "fuzz $name: ${runs:-?} runs in ${seconds} s, ${cov:-cov: ?}, no fault"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAULT (input kept under $build/fuzz/crashes/)"
    tail -n 60 "$log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
