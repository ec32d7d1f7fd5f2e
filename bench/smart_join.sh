#!/usr/bin/env bash
# Scores the line joiners on passages copied out of real PDFs: sets up, builds the batch joiner
# of the default build, makes the corpus in build/corpus once (about five minutes), and prints the
# scorer's tables. Arguments go to the scorer (--markdown, --show-wrong KIND, --sets, ...).
# With --held-out first, the same on the documents the joiner was not tuned on, in
# build/corpus-held-out.
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=build/corpus
sets=()
if [ "${1:-}" = --held-out ]; then
    shift
    corpus=build/corpus-held-out
    sets=(--held-out)
fi
echo "smart_join: set up, build smart_join_batch, make $corpus if missing, score"
scripts/setup.sh bench >/dev/null
[ -d build/default ] || cmake --preset default >/dev/null
cmake --build --preset default --target smart_join_batch >/dev/null
[ -f "$corpus/READY" ] || {
    python3 bench/smart_join/make_corpus.py --out "$corpus" "${sets[@]}" >/dev/null
    touch "$corpus/READY"
}
python3 bench/smart_join/score.py --corpus "$corpus" --batch build/default/bench/smart_join_batch "$@"
