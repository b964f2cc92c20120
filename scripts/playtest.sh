#!/bin/sh
# make playtest: every shipped stage with each policy over SEEDS seeds, side by side on JOBS processes
# (stages dealt round-robin), then build/reports/playtest.csv, playtest.svg and a summary table; fails
# when a run failed or a stage's greedy win rate lies outside its band of the difficulty curve.
#   scripts/playtest.sh BUILD_DIR SEEDS JOBS POLICIES [STAGES]
set -eu
build=$1
seeds=$2
jobs=$3
policies=$4
stages=${5:-}
reports="$build/reports"
parts="$reports/playtest-parts"
rm -rf "$parts"
mkdir -p "$parts" "$reports/replays"
if [ -z "$stages" ]; then
  last=$(grep -v '^#' content/stages/stages.txt | awk 'NF { n = $1 } END { print n }')
  stages=$(seq 1 "$last")
fi
i=0
for s in $stages; do
  eval "list_$((i % jobs))=\"\${list_$((i % jobs)):-}\${list_$((i % jobs)):+,}$s\""
  i=$((i + 1))
done
pids=""
j=0
while [ $j -lt "$jobs" ] && [ $j -lt $i ]; do
  eval "list=\$list_$j"
  "$build/tq_playtest" --stages "$list" --policies "$policies" --seeds "$seeds" \
    --out "$parts/part$j.csv" --replays "$reports/replays" &
  pids="$pids $!"
  j=$((j + 1))
done
status=0
for p in $pids; do wait "$p" || status=1; done
head -n 1 "$parts/part0.csv" > "$reports/playtest.csv"
for f in "$parts"/part*.csv; do tail -n +2 "$f"; done | sort -t, -k1,1n -k2,2 -k3,3n >> "$reports/playtest.csv"
python3 tools/playtest/report.py "$reports/playtest.csv" "$reports/playtest.svg"
# The plot as a picture too, where an SVG converter is installed.
if command -v rsvg-convert > /dev/null; then
  rsvg-convert -b white -o "$reports/playtest.png" "$reports/playtest.svg" && echo "plot: $reports/playtest.png"
fi
# The difficulty curve: each stage's greedy win rate inside its band (content/stages/README.md).
python3 tools/playtest/bands.py "$reports/playtest.csv" || status=1
exit $status
