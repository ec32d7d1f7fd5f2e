#!/usr/bin/env python3
"""The steps of bench/same_output.sh, which checks that two builds of the smart line joiner give
the same bytes.

  same_output.py inputs OUT --corpus DIR --real DIR
      Writes the named inputs for smart_join_outputs to OUT: every passage of the corpus
      (where it exists; its tuned and held-out parts alike) and every real passage, as
      GB18030 with CR LF line ends, each as "<label>\\n<length>\\n<bytes>". Says how many it
      found where.
  same_output.py digests < OUTPUTS > DIGESTS
      smart_join_outputs's records to one line per input and spaces setting:
      "<label>\\t<removing-spaces|keeping-spaces>\\t<input digest>\\t<output digest>".
  same_output.py compare OLD NEW --differences FILE [--show N]
      Counts, per kind of input, the outputs that are the same and those that differ, and
      writes the labels of the first N that differ to FILE. Exit status 0 when all are the
      same, 1 when some differ, 2 when the two lists are not of the same inputs.
"""
import argparse
import glob
import hashlib
import itertools
import json
import os
import re
import subprocess
import sys

LINE_END = re.compile("\r\n|\r|\n|\u2028|\u2029")
KINDS = {
    "corpus": "corpus passages",
    "real-passages": "real passages",
    "random-plain-120": "random texts, plain pieces, up to 120",
    "random-joint-120": "random texts, joint pieces, up to 120",
    "random-joint-12": "random texts, joint pieces, up to 12",
    "random-prose-200": "random texts, document pieces, up to 200",
}


def to_text(utf8_sources):
    """UTF-8 strings to Text as zurvane-text makes it: every line end CR LF, then GB18030 by
    the system's iconv (the bridge's converter), all in one run of iconv."""
    if not utf8_sources:
        return []
    for s in utf8_sources:
        if "\0" in s:
            sys.exit("same_output.py: a passage holds a NUL byte, which separates them here")
    data = "\0".join(LINE_END.sub("\r\n", s) for s in utf8_sources).encode("utf-8")
    out = subprocess.run(["iconv", "-f", "UTF-8", "-t", "GB18030"], input=data,
                         capture_output=True, check=True).stdout
    texts = out.split(b"\0")
    if len(texts) != len(utf8_sources):
        sys.exit(f"same_output.py: iconv gave {len(texts)} texts for {len(utf8_sources)}")
    return texts


def corpus_passages(corpus):
    passages = []
    for path in sorted(glob.glob(os.path.join(corpus, "*", "*.jsonl"))):
        with open(path, encoding="utf-8") as f:
            passages.extend((p["id"], p["source"]) for p in map(json.loads, f))
    return passages


def write_inputs(args):
    named = []
    corpus = args.corpus
    if os.path.exists(os.path.join(corpus, "READY")):
        passages = corpus_passages(corpus)
        print(f"{KINDS['corpus']}: {len(passages)} in {corpus}")
        named.extend((f"corpus/{pid}", source) for pid, source in passages)
    else:
        print(f"{KINDS['corpus']}: none, {corpus} is missing or unfinished "
              "(bench/smart_join.sh makes it)")
    real = sorted(glob.glob(os.path.join(args.real, "*.source.txt")))
    print(f"{KINDS['real-passages']}: {len(real)} in {args.real}")
    for path in real:
        with open(path, encoding="utf-8", newline="") as f:
            named.append((f"real-passages/{os.path.basename(path)[:-len('.source.txt')]}",
                          f.read()))
    texts = to_text([source for _, source in named])
    with open(args.out, "wb") as out:
        for (label, _), text in zip(named, texts):
            out.write(f"{label}\n{len(text)}\n".encode() + text)


def digest(data):
    return hashlib.blake2b(data, digest_size=20).hexdigest()


def write_digests(_args):
    stream = sys.stdin.buffer
    out = sys.stdout

    def record():
        line = stream.readline()
        data = stream.read(int(line)) if line.endswith(b"\n") else b""
        if not line.endswith(b"\n") or len(data) != int(line):
            sys.exit("same_output.py: the outputs are cut short")
        return data

    while True:
        label = stream.readline()
        if not label:
            break
        label = label.decode().rstrip("\n")
        source = digest(record())
        for spaces in ("removing-spaces", "keeping-spaces"):
            out.write(f"{label}\t{spaces}\t{source}\t{digest(record())}\n")


def compare(args):
    counts = {}  # kind: [same, different]
    differing = []
    with open(args.old, encoding="utf-8") as old, open(args.new, encoding="utf-8") as new:
        for number, (a, b) in enumerate(itertools.zip_longest(old, new), 1):
            if a is None or b is None:
                print("the two lists are not of the same length: the tool is at fault")
                return 2
            a_label, a_spaces, a_source, a_output = a.rstrip("\n").split("\t")
            b_label, b_spaces, b_source, b_output = b.rstrip("\n").split("\t")
            if (a_label, a_spaces, a_source) != (b_label, b_spaces, b_source):
                print(f"line {number}: the two builds were given different inputs "
                      f"({a_label} against {b_label}): the tool is at fault")
                return 2
            count = counts.setdefault(a_label.split("/", 1)[0], [0, 0])
            if a_output == b_output:
                count[0] += 1
            else:
                count[1] += 1
                differing.append((a_label, a_spaces))
    if not counts:
        print("no inputs at all: nothing was compared")
        return 2
    print("outputs (spaces removed and kept, two per input), old build against new:")
    for kind, (same, different) in counts.items():
        print(f"  {KINDS.get(kind, kind)}: {same} same, {different} different")
    total_same = sum(c[0] for c in counts.values())
    print(f"  all: {total_same} same, {len(differing)} different")
    with open(args.differences, "w", encoding="utf-8") as f:
        for label in dict.fromkeys(label for label, _ in differing[:args.show]):
            f.write(label + "\n")
    for label, spaces in differing[:args.show]:
        print(f"  differs: {label} {spaces}")
    return 1 if differing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    steps = parser.add_subparsers(dest="step", required=True)
    inputs = steps.add_parser("inputs")
    inputs.add_argument("out")
    inputs.add_argument("--corpus", required=True)
    inputs.add_argument("--real", required=True)
    steps.add_parser("digests")
    comparing = steps.add_parser("compare")
    comparing.add_argument("old")
    comparing.add_argument("new")
    comparing.add_argument("--differences", required=True)
    comparing.add_argument("--show", type=int, default=5)
    args = parser.parse_args()
    if args.step == "inputs":
        write_inputs(args)
    elif args.step == "digests":
        write_digests(args)
    else:
        sys.exit(compare(args))


if __name__ == "__main__":
    main()
