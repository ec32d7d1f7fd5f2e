#!/usr/bin/env bash
# Checks that two versions of the smart line joiner give the same bytes: builds the text core
# (Release) of OLD_COMMIT and of NEW_TREE, runs join_lines_smart, spaces removed and kept, of
# each on every passage of build/corpus (where bench/smart_join.sh has made it), every
# tests/text/real_passages source and RANDOM_TEXTS texts of the tests' random text maker, and
# compares the outputs' digests. Where outputs differ, the first few inputs and
# both outputs are written to build/same-output/differences. Exit status 1 when any differ, 2
# when the check itself fails.
#
#   bench/same_output.sh [OLD_COMMIT [NEW_TREE]]   defaults: f2eb59e and this working tree
#   Environment: RANDOM_TEXTS (default 200000), CORPUS (the corpus folder).
#
# The old build is kept in build/same-output-old and made again only for another commit.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
old_commit="${1:-f2eb59e}"
new_tree="$(cd "${2:-.}" && pwd)"
random_texts="${RANDOM_TEXTS:-200000}"
corpus="${CORPUS:-build/corpus}"
old_build=build/same-output-old
new_build=build/same-output-new
work=build/same-output
old_id="$(git rev-parse --verify "$old_commit^{commit}")"
echo "same_output: join_lines_smart of $old_commit (old) against $new_tree (new)"

# The inputs, the program and the random text maker are this tree's for both builds, so that
# both are given the same inputs; NEW_TREE gives only its text core.
program=bench/smart_join_outputs.cpp
random_texts_h=tests/text/random_texts.h
rm -rf "$work/differing" "$work/differences"
mkdir -p "$work"

logs="$work"
source bench/build_versions.sh

# The text core of source built in build, and the program against it.
build_against() {
    local build="$1" source="$2"
    build_tree "$source" "$build" zurvane_text -DCMAKE_BUILD_TYPE=Release \
        -DZURVANE_WITH_QT=OFF -DZURVANE_BUILD_TESTS=OFF -DZURVANE_BUILD_BENCH=OFF
    quietly "compile-$(basename "$build")" "${CXX:-c++}" -std=c++20 -O2 -Wall -Wextra \
        -Wpedantic -I"$source/src" -I"$(dirname "$random_texts_h")" "$program" \
        "$build/src/text/libzurvane_text.a" -o "$build/smart_join_outputs"
}

start=$SECONDS
stamp="$old_id $(cat "$program" "$random_texts_h" | sha256sum | cut -d' ' -f1)"
if [[ "$(cat "$old_build/stamp" 2>/dev/null)" == "$stamp" && -x "$old_build/smart_join_outputs" ]]
then
    echo "old build: kept from an earlier run ($old_build)"
else
    rm -rf "$old_build"
    with_commit_tree "$old_id" build_against "$old_build"
    echo "$stamp" >"$old_build/stamp"
    echo "old build: $old_build, $((SECONDS - start)) s"
fi
start=$SECONDS
build_against "$new_build" "$new_tree"
echo "new build: $new_build, $((SECONDS - start)) s"

start=$SECONDS
python3 bench/same_output.py inputs "$work/inputs" --corpus "$corpus" \
    --real tests/text/real_passages
echo "random texts: $random_texts"

# Both builds at once, each program writing into its own digester.
outputs_of() {
    "$1/smart_join_outputs" "$work/inputs" "$random_texts" |
        python3 bench/same_output.py digests >"$work/$2.digests"
}
outputs_of "$old_build" old &
old_pid=$!
outputs_of "$new_build" new &
new_pid=$!
old_status=0 new_status=0
wait "$old_pid" || old_status=$?
wait "$new_pid" || new_status=$?
if ((old_status || new_status)); then
    echo "same_output: a build's program failed (old: $old_status, new: $new_status)" >&2
    exit 2
fi
echo "joined and digested: $((SECONDS - start)) s"

status=0
python3 bench/same_output.py compare "$work/old.digests" "$work/new.digests" \
    --differences "$work/differing" || status=$?
if [[ $status -eq 1 && -s "$work/differing" ]]; then
    mkdir -p "$work/differences"
    mapfile -t labels <"$work/differing"
    for side in old new; do
        "build/same-output-$side/smart_join_outputs" "$work/inputs" "$random_texts" \
            --save "$work/differences" "$side" "${labels[@]}"
    done
    echo "the inputs and both outputs (GB18030; iconv -f GB18030 -t UTF-8 shows them):"
    ls "$work/differences" | sed 's/^/  /'
fi
exit "$status"
