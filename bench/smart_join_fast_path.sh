#!/usr/bin/env bash
# Checks the smart line joiner's fast path for plain lines against its full decision on the
# corpus of copied PDF passages: builds smart_join_fast_path in the default build and prints, for
# each set and copier of build/corpus (where it is made: see bench/smart_join.sh), the joints the fast path wrote and how many of them the full decision
# would have put otherwise, spaces kept and removed. Every count of disagreements should be 0.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "smart_join_fast_path: build, then check the fast path on every set of the corpus"
[ -d build/default ] || cmake --preset default >/dev/null
cmake --build --preset default --target smart_join_fast_path >/dev/null
program=build/default/bench/smart_join_fast_path
found=0
for corpus in build/corpus; do
    [ -f "$corpus/READY" ] || continue
    found=1
    echo "$corpus:"
    python3 -c '
import glob, json, os, sys
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*", "*.jsonl"))):
    group = os.path.basename(os.path.dirname(path)) + "/" + os.path.basename(path)[:-6]
    with open(path, encoding="utf-8") as f:
        for line in f:
            sys.stdout.buffer.write((group + "\t" + json.loads(line)["source"]).encode() + b"\0")
' "$corpus" | "$program"
done
if [ "$found" = 0 ]; then
    echo "no corpus in build/corpus: bench/smart_join.sh makes it" >&2
    exit 1
fi
