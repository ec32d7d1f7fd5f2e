#!/usr/bin/env bash
# Compares the speed of the line joiners between OLD_COMMIT and NEW_TREE: builds text_bench of
# both (as the default preset builds it, RelWithDebInfo), runs them in turn for ROUNDS rounds
# (the one that starts changes every round, so that a slow stretch of the machine falls on
# both), and prints per benchmark the median time of each and the ratio new/old.
#
#   bench/compare_speed.sh [OLD_COMMIT [NEW_TREE]]   defaults: f2eb59e and this working tree
#   Environment: ROUNDS (default 5), FILTER (default the smart and the plain join benchmarks),
#                MIN_TIME (seconds per benchmark and run, default 0.5).
#
# The old build is kept in build/compare-speed-old and made again only for another commit.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
old_commit="${1:-f2eb59e}"
new_tree="$(cd "${2:-.}" && pwd)"
rounds="${ROUNDS:-5}"
filter="${FILTER:-^join_lines(_smart)?_(removing|keeping)_spaces/}"
min_time="${MIN_TIME:-0.5}"
old_build=build/compare-speed-old
new_build=build/compare-speed-new
work=build/compare-speed
old_id="$(git rev-parse --verify "$old_commit^{commit}")"
echo "compare_speed: text_bench of $old_commit (old) against $new_tree (new)," \
    "$rounds rounds, filter $filter"

mkdir -p "$work"
logs="$work"
source bench/build_versions.sh

build_text_bench() {
    build_tree "$2" "$1" text_bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZURVANE_WITH_QT=OFF \
        -DZURVANE_BUILD_TESTS=OFF -DZURVANE_BUILD_BENCH=ON
}

start=$SECONDS
if [[ "$(cat "$old_build/stamp" 2>/dev/null)" == "$old_id" && -x "$old_build/bench/text_bench" ]]
then
    echo "old build: kept from an earlier run ($old_build)"
else
    rm -rf "$old_build"
    with_commit_tree "$old_id" build_text_bench "$old_build"
    echo "$old_id" >"$old_build/stamp"
    echo "old build: $old_build, $((SECONDS - start)) s"
fi
start=$SECONDS
build_text_bench "$new_build" "$new_tree"
echo "new build: $new_build, $((SECONDS - start)) s"

rm -f "$work"/*.json
start=$SECONDS
for ((round = 1; round <= rounds; round++)); do
    if ((round % 2)); then order=(old new); else order=(new old); fi
    for side in "${order[@]}"; do
        "build/compare-speed-$side/bench/text_bench" --benchmark_filter="$filter" \
            --benchmark_min_time="$min_time" --benchmark_out_format=json \
            --benchmark_out="$work/$side-$round.json" >"$work/run-$side-$round.log" 2>&1
    done
    echo "round $round of $rounds: $((SECONDS - start)) s," \
        "load average $(cut -d' ' -f1-3 /proc/loadavg)"
done
python3 bench/compare_speed.py --old "$work"/old-*.json --new "$work"/new-*.json
