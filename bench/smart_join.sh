#!/usr/bin/env bash
# Scores the line joiners on passages copied out of real PDFs: sets up, builds the batch joiner
# of the default build, makes the corpus in build/corpus once (about two minutes), and prints the
# scorer's tables. Arguments go to the scorer (--markdown, --show-wrong KIND, --sets, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "smart_join: set up, build smart_join_batch, make the corpus if missing, score"
scripts/setup.sh bench >/dev/null
[ -d build/default ] || cmake --preset default >/dev/null
cmake --build --preset default --target smart_join_batch >/dev/null
[ -f build/corpus/READY ] || {
    python3 bench/smart_join/make_corpus.py --out build/corpus >/dev/null
    touch build/corpus/READY
}
python3 bench/smart_join/score.py --corpus build/corpus --batch build/default/bench/smart_join_batch "$@"
