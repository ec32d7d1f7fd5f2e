#!/usr/bin/env bash
# Scores the line joiners on passages copied out of real PDFs: sets up, builds the batch joiner
# of the default build, makes the corpus in build/corpus once (about five minutes, and more to read
# the OCR copier's pages), and prints the scorer's tables for the part of the corpus the rules are
# tuned on, then for the held-out part (bench/smart_join/parts.py). Arguments go to the scorer
# (--part PART, --markdown, --show-wrong KIND, --sets, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=build/corpus
echo "smart_join: set up, build smart_join_batch, make $corpus if missing, score"
scripts/setup.sh bench >/dev/null
[ -d build/default ] || cmake --preset default >/dev/null
cmake --build --preset default --target smart_join_batch >/dev/null
[ -f "$corpus/READY" ] || {
    python3 bench/smart_join/make_corpus.py --out "$corpus" >/dev/null
    touch "$corpus/READY"
}
python3 bench/smart_join/score.py --corpus "$corpus" --batch build/default/bench/smart_join_batch "$@"
