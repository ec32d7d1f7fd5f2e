#!/usr/bin/env python3
"""Scores the line joiners on the corpus of copied PDF passages.

  score.py --corpus DIR (--batch PATH | --filter PATH) [--sets A,B] [--copiers A,B]
           [--part tuned|held-out|all] [--show-wrong KIND [--join smart|plain|css] [--count N]]
           [--markdown] [--by-rule]
  score.py --corpus DIR --export-fixture OUT N SEED
  score.py --corpus DIR --sizes

--corpus may be given more than once (corpora of other sets or copiers, scored as one). The
tables are given for the part of the corpus the rules are tuned on, then for the held-out part
(parts.py says which sets and copiers are held out and why); --part picks one, or all
together (which scores sets that are in neither part, too). --show-wrong, --sizes and
--export-fixture take every part unless --part says.

--batch is bench's smart_join_batch (fast); --filter is a zurvane-text, run once per passage
and join. Spaces inside lines are kept (remove_spaces false): only the line ends are judged.
Each line end (joint) is judged by finding the copied lines, in order, in the join's output:
what stands between line i's text and line i+1's is compared with what the author wrote there.
A joint whose lines cannot be found counts as wrong.

--by-rule (with --batch) adds, after the usual tables, 智能合并's wrong line ends by the rule
that decided them, from the joiner's trace: per set and copier the rules with errors, then every
rule over all sets, the rules with the most errors first.
"""
import argparse
import collections
import concurrent.futures
import glob
import json
import os
import random
import re
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from joints import HYPHENS, JOINED_HYPHEN, TRIM, readable  # noqa: E402
import parts  # noqa: E402

KINDS = ["space", "nothing", "hyphen-dropped", "hyphen-kept", "paragraph", "page-turn",
         "cjk-latin"]
JOINS = ["plain", "smart", "css"]
SEPARATOR = {"space": " ", "nothing": "", "hyphen-dropped": "", "paragraph": "\n\n"}


def load(corpora, sets, copiers):
    """The passages of every corpus folder; a set and copier found in two folders stops the
    scorer, since it would count twice."""
    passages, found_in = [], {}
    for corpus in corpora:
        for path in sorted(glob.glob(os.path.join(corpus, "*", "*.jsonl"))):
            name, copier = os.path.basename(os.path.dirname(path)), os.path.basename(path)[:-6]
            if (sets and name not in sets) or (copiers and copier not in copiers):
                continue
            if (name, copier) in found_in:
                sys.exit(f"score.py: {name} / {copier} is in both {found_in[name, copier]} "
                         f"and {corpus}")
            found_in[name, copier] = corpus
            with open(path, encoding="utf-8") as f:
                passages.extend(json.loads(line) for line in f)
    return passages


def part_of(passage):
    try:
        return parts.part_of(passage["set"], passage["copier"])
    except ValueError as e:
        sys.exit(f"score.py: {e}")


def part_counts(passages):
    """How many passages each part holds, and whether the held-out part is at least a third."""
    counts = collections.Counter(part_of(p) for p in passages)
    share = counts["held-out"] / len(passages)
    print(f"parts: tuned {counts['tuned']} passages, held-out {counts['held-out']} "
          f"({100 * share:.1f} % of {len(passages)}"
          f"{'' if share >= 1 / 3 else '; less than the third it should be'})\n")


def lf(text):
    return text.replace("\r\n", "\n")


# --- the joins -------------------------------------------------------------------------------

def run_batch(program, sources, rules=False):
    """For each source: the plain join, 智能合并, 智能合并 again, and with rules the batch's
    record of the rules that decided each line end."""
    data = "\0".join(sources).encode("utf-8") + b"\0"
    n = 4 if rules else 3
    out = subprocess.run([program] + (["--rules"] if rules else []), input=data,
                         capture_output=True, check=True).stdout
    parts = out.decode("utf-8", "replace").split("\0")
    if len(parts) != n * len(sources) + 1:
        sys.exit(f"score.py: {program} gave {len(parts) - 1} texts for {len(sources)} passages")
    return [tuple(parts[n * i:n * i + n]) for i in range(len(sources))]


def run_filter(program, sources):
    def one(source):
        def join(text, *options):
            return subprocess.run([program, "join", "--keep-spaces", *options],
                                  input=text.encode("utf-8"), capture_output=True,
                                  check=True).stdout.decode("utf-8", "replace")
        smart = join(source, "--smart")
        return join(source), smart, join(smart, "--smart")
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        return list(pool.map(one, sources))


def css_wide(ch):
    return unicodedata.east_asian_width(ch) in ("F", "W", "H") and \
        not unicodedata.name(ch, "").startswith("HANGUL")


def css_join(source):
    """CSS Text 3's segment break transformation for white-space: normal: spaces and tabs
    around a line end go, runs of line ends count as one, and a line end between two East
    Asian wide, full-width or half-width characters (Hangul aside) goes; any other becomes a
    space."""
    lines = [l.strip(" \t") for l in source.split("\r\n")]
    lines = [l for l in lines if l]
    out = lines[:1]
    for prev, nxt in zip(lines, lines[1:]):
        out.append("" if css_wide(prev[-1]) and css_wide(nxt[0]) else " ")
        out.append(nxt)
    return "".join(out)


# --- judging ---------------------------------------------------------------------------------

def joint_kind(joint):
    if joint["kind"] == "page-turn":
        return "page-turn"
    if joint["cjk_latin"] and joint["kind"] in ("space", "nothing"):
        return "cjk-latin"
    return joint["kind"]


def expected_separator(joint, line):
    if joint["under"] == "hyphen-kept":
        return line.rstrip(TRIM)[-1]
    return SEPARATOR[joint["under"]]


def find_line(output, core, pos):
    """Where a line's text stands in a join's output from pos on, as (start, end), or None. A
    hyphen PDFium joined inside the line may come out as itself, a hyphen or nothing."""
    if not JOINED_HYPHEN.search(core):
        at = output.find(core, pos) if core else -1
        return None if at < 0 else (at, at + len(core))
    pattern = "(?:[\ufffe\u0002]|-)?".join(re.escape(p) for p in JOINED_HYPHEN.split(core))
    found = re.compile(pattern).search(output, pos)
    return found.span() if found else None


def judge(passage, output):
    """For each joint: (right, turned into a paragraph break, what the output has there or
    None where the lines cannot be found)."""
    lines = [passage["lines"][i] for i in passage["text_lines"]]
    cores = []
    for line in lines:
        core = readable(line)
        if core[-1:] in HYPHENS:
            core = core[:-1]
        cores.append(core)
    found = []
    pos = 0
    for core in cores:
        span = find_line(output, core, pos)
        found.append(span)
        if span:
            pos = span[1]
    results = []
    for k, joint in enumerate(passage["joints"]):
        a, b = found[k], found[k + 1]
        got = output[a[1]:b[0]] if a and b else None
        want = expected_separator(joint, lines[k])
        to_paragraph = got is not None and "\n" in got and joint["under"] != "paragraph"
        results.append((got == want, to_paragraph, got))
    return results


def squeezed(text):
    return "".join(text.split())


def lost_lines(passage, output):
    """The indexes of the passage's lines of text that the join's output does not hold, in
    order, once every space and line end is taken out of both (and a line's last hyphen, which
    the join may drop). Page furniture between the lines is not counted: it is meant to go."""
    out = squeezed(output)
    lost, pos = [], 0
    for i in passage["text_lines"]:
        key = squeezed(readable(passage["lines"][i]))
        if key[-1:] in HYPHENS:
            key = key[:-1]
        span = find_line(out, key, pos)
        if span is None:
            lost.append(i)
        else:
            pos = span[1]
    return lost


class Tally:
    def __init__(self):
        self.joints = collections.Counter()
        self.right = collections.Counter()
        self.to_paragraph = collections.Counter()
        self.passages = 0
        self.lost = 0
        self.exact = collections.Counter()
        self.stable = 0

    def add(self, passage, outputs):
        self.passages += 1
        expected = lf(passage["expected"])
        for join, output in outputs.items():
            if join == "twice":
                continue
            self.exact[join] += output == expected
            for joint, (right, to_par, _) in zip(passage["joints"], judge(passage, output)):
                kind = joint_kind(joint)
                if join == "smart":
                    self.joints[kind] += 1
                self.right[join, kind] += right
                self.to_paragraph[join] += to_par
        self.stable += outputs["twice"] == outputs["smart"]
        self.lost += len(lost_lines(passage, outputs["smart"]))

    def merge(self, other):
        for name in ("joints", "right", "to_paragraph", "exact"):
            getattr(self, name).update(getattr(other, name))
        self.passages += other.passages
        self.lost += other.lost
        self.stable += other.stable


def differing(t):
    """Passages whose second 智能合并 changes the first's result; exact, since every passage
    must stay."""
    return "all" if t.stable == t.passages else f"{t.passages - t.stable} differ"


def percent(n, d):
    return f"{100 * n / d:.1f} %" if d else "-"


def render(title, header, rows, markdown):
    """A table as Markdown, or as aligned columns for a terminal."""
    rows = [[str(c).strip() for c in r] for r in rows]
    if markdown:
        lines = [f"### {title}", "", "| " + " | ".join(header) + " |",
                 "|" + "|".join("---" if h in ("set", "copier", "joint") else "---:"
                                for h in header) + "|"]
        lines += ["| " + " | ".join(r) + " |" for r in rows]
    else:
        widths = [max(len(x) for x in col) for col in zip(header, *rows)]
        fmt = lambda r: "  ".join(c.ljust(w) if i == 0 else c.rjust(w)  # noqa: E731
                                  for i, (c, w) in enumerate(zip(r, widths)))
        lines = [title, "", fmt(header)] + [fmt(r) for r in rows]
    print("\n".join(lines) + "\n")


def report(title, t, markdown):
    rows = []
    for kind in KINDS:
        n = t.joints[kind]
        if n:
            rows.append([kind, n] + [percent(t.right[j, kind], n) for j in JOINS])
    main = [k for k in KINDS if k != "cjk-latin"]
    n = sum(t.joints[k] for k in main)
    rows.append(["all but cjk-latin", n] +
                [percent(sum(t.right[j, k] for k in main), n) for j in JOINS])
    others = sum(t.joints[k] for k in KINDS) - t.joints["paragraph"]
    rows.append(["others made paragraphs", others] +
                [percent(t.to_paragraph[j], others) for j in JOINS])
    rows.append(["passages exact", t.passages] +
                [percent(t.exact[j], t.passages) for j in JOINS])
    rows.append(["智能合并 twice = once", t.passages, "", differing(t), ""])
    rows.append(["lines of text lost", t.passages, "", t.lost, ""])
    render(f"{title}: {t.passages} passages, {sum(t.joints.values())} joints",
           ["joint", "count", "plain join", "智能合并", "CSS Text rule"], rows, markdown)


def summary(tallies, markdown, part=""):
    """One row a set and copier, one a set over its copiers, and one over everything."""
    by_set, total = collections.defaultdict(Tally), Tally()
    for (name, _), t in tallies.items():
        by_set[name].merge(t)
        total.merge(t)
    rows = sorted(tallies.items()) + [((name, "all"), t) for name, t in sorted(by_set.items())]
    rows.append((("all sets", "all"), total))
    table = []
    for (name, copier), t in rows:
        main = [k for k in KINDS if k != "cjk-latin"]
        n = sum(t.joints[k] for k in main)
        hy = t.joints["hyphen-dropped"] + t.joints["hyphen-kept"]
        others = sum(t.joints.values()) - t.joints["paragraph"]
        table.append([
            name, copier, t.passages,
            percent(sum(t.right["smart", k] for k in main), n),
            percent(t.right["smart", "paragraph"], t.joints["paragraph"]),
            percent(t.to_paragraph["smart"], others),
            percent(t.right["smart", "hyphen-dropped"] + t.right["smart", "hyphen-kept"], hy),
            percent(t.right["smart", "page-turn"], t.joints["page-turn"]),
            percent(t.right["smart", "cjk-latin"], t.joints["cjk-latin"]),
            percent(t.exact["smart"], t.passages),
            differing(t),
            t.lost,
        ])
    render(f"智能合并 on every set and copier{part}",
           ["set", "copier", "passages", "joints right (cjk-latin aside)", "paragraphs kept",
            "others made paragraphs", "hyphens right", "page turns", "cjk-latin", "exact",
            "twice = once", "lines lost"], table, markdown)


# --- wrong line ends by rule -----------------------------------------------------------------

NO_LINE_END = "(no line end in the trace)"
NOT_DROPPED = "(lost, not dropped)"
# What can go wrong at a line end (what_went_wrong tells which), in the order of the columns.
WRONG = ["lines not found", "paragraph where none", "missed paragraph", "hyphen",
         "space or nothing", "page turn", "cjk-latin"]


def parse_rules(record):
    """The batch's rules of one passage: {line: (next line, rule, runs-on rule or "-")} for the
    line ends, {line: rule} for the dropped lines."""
    ends, dropped = {}, {}
    for line in record.splitlines():
        f = line.split("\t")
        if f[0] == "end" and len(f) == 5:
            ends[int(f[1])] = (int(f[2]), f[3], f[4])
        elif f[0] == "dropped" and len(f) == 3:
            dropped[int(f[1])] = f[2]
        else:
            sys.exit(f"score.py: a rule record the scorer cannot read: {line!r}")
    return ends, dropped


def what_went_wrong(joint, right, to_paragraph, got):
    """The kind of error at a judged joint, or None where it is right."""
    if right:
        return None
    if got is None:
        return "lines not found"
    if to_paragraph:
        return "paragraph where none"
    kind = joint_kind(joint)
    if kind == "cjk-latin":
        return "cjk-latin"
    if kind == "page-turn":
        return "page turn"
    if joint["under"] == "paragraph":
        return "missed paragraph"
    if kind.startswith("hyphen"):
        return "hyphen"
    return "space or nothing"


class RuleTally:
    """智能合并's line ends by the rule that decided them. A missed paragraph break is the fault
    of the rule that said the paragraph runs on, where one did; any other error is the fault of
    the rule that decided the line end, or of the rule that dropped one of its two lines."""

    def __init__(self):
        self.decided = collections.Counter()  # line ends the rule decided
        self.runs_on = collections.Counter()  # line ends where it said the paragraph runs on
        self.wrong = collections.defaultdict(collections.Counter)  # rule: {what went wrong: n}
        self.dropped = collections.Counter()  # lines it dropped
        self.lost = collections.Counter()     # lines of text among them

    def add(self, passage, output, record):
        ends, dropped = parse_rules(record)
        self.dropped.update(dropped.values())
        for k, (joint, judged) in enumerate(zip(passage["joints"], judge(passage, output))):
            line, nxt = passage["text_lines"][k], passage["text_lines"][k + 1]
            if line in ends:
                _, rule, runs_on = ends[line]
            else:  # the line was dropped, or the trace is empty
                rule, runs_on = dropped.get(line, NO_LINE_END), "-"
            self.decided[rule] += 1
            if runs_on != "-":
                self.runs_on[runs_on] += 1
            wrong = what_went_wrong(joint, *judged)
            if wrong is None:
                continue
            if wrong == "missed paragraph" and runs_on != "-":
                rule = runs_on
            elif wrong == "lines not found" and (line in dropped or nxt in dropped):
                rule = dropped.get(line, dropped.get(nxt))
            self.wrong[rule][wrong] += 1
        for i in lost_lines(passage, output):
            self.lost[dropped.get(i, NOT_DROPPED)] += 1

    def merge(self, other):
        for name in ("decided", "runs_on", "dropped", "lost"):
            getattr(self, name).update(getattr(other, name))
        for rule, wrong in other.wrong.items():
            self.wrong[rule].update(wrong)

    def errors(self, rule):
        """Wrong line ends, CJK–Latin ones aside (the author's habit decides those)."""
        return sum(n for what, n in self.wrong[rule].items() if what != "cjk-latin")

    def rules(self):
        """Every rule seen, those with the most errors first."""
        seen = set(self.decided) | set(self.runs_on) | set(self.wrong) | set(self.dropped) | \
            set(self.lost)
        return sorted(seen, key=lambda r: (-self.errors(r), -self.lost[r],
                                           -self.wrong[r]["cjk-latin"], -self.decided[r], r))


BY_RULE_HEADER = ["rule", "line ends", "said runs on", "wrong"] + \
    [w for w in WRONG if w != "cjk-latin"] + ["cjk-latin wrong", "lines dropped", "text lost"]


def by_rule_rows(t, only_errors):
    rows = []
    for rule in t.rules():
        if only_errors and not (t.errors(rule) or t.lost[rule] or t.wrong[rule]["cjk-latin"]):
            continue
        rows.append([rule, t.decided[rule], t.runs_on[rule], t.errors(rule)] +
                    [t.wrong[rule][w] for w in WRONG if w != "cjk-latin"] +
                    [t.wrong[rule]["cjk-latin"], t.dropped[rule], t.lost[rule]])
    return rows


def report_by_rule(tallies, markdown, part=""):
    """Per set and copier the rules with errors; then every rule over everything, with the set
    and copier where it made the most errors."""
    total = RuleTally()
    for (name, copier), t in sorted(tallies.items()):
        rows = by_rule_rows(t, only_errors=True) or [["(none)"] + [""] * (len(BY_RULE_HEADER) - 1)]
        render(f"智能合并's errors by rule, {name} / {copier}", BY_RULE_HEADER, rows, markdown)
        total.merge(t)
    rows = by_rule_rows(total, only_errors=False)
    for row in rows:
        worst = max(tallies.items(), key=lambda item: (item[1].errors(row[0]), item[0]))
        row.append(f"{worst[0][0]}/{worst[0][1]} {worst[1].errors(row[0])}"
                   if worst[1].errors(row[0]) else "")
    render(f"智能合并's line ends by rule, all sets and copiers{part}",
           BY_RULE_HEADER + ["most in"],
           rows, markdown)


def sizes(passages):
    """The corpus's size: passages and joints of each kind, per set and copier."""
    rows = collections.defaultdict(collections.Counter)
    for p in passages:
        for key in ((p["set"], p["copier"]), ("all sets", "all")):
            rows[key]["passages"] += 1
            for j in p["joints"]:
                rows[key][joint_kind(j)] += 1
    print("| set | copier | passages | " + " | ".join(KINDS) + " | all |")
    print("|---|---|" + "---:|" * (len(KINDS) + 2))
    for (name, copier), c in sorted(rows.items(), key=lambda r: r[0] == ("all sets", "all")):
        print(f"| {name} | {copier} | {c['passages']} | " +
              " | ".join(str(c[k]) for k in KINDS) + f" | {sum(c[k] for k in KINDS)} |")


def show_wrong(passages, outputs, kind, join, count):
    shown = 0
    for passage, out in zip(passages, outputs):
        output = out[join]
        if kind == "twice":
            if out["twice"] != out["smart"]:
                print(f"--- {passage['id']}\nonce:  {out['smart']!r}\ntwice: {out['twice']!r}\n")
                shown += 1
        elif kind == "lost":
            lost = lost_lines(passage, output)
            for i in lost:
                print(f"--- {passage['id']} line {i} lost: {passage['lines'][i]!r}")
                shown += 1
            if lost:
                show_lost_in_context(passage, output, lost)
        elif kind == "exact":
            if output != lf(passage["expected"]):
                print(f"--- {passage['id']}\nwant: {lf(passage['expected'])!r}\n"
                      f"got:  {output!r}\n")
                shown += 1
        else:
            lines = [passage["lines"][i] for i in passage["text_lines"]]
            for k, (joint, (right, to_par, got)) in enumerate(
                    zip(passage["joints"], judge(passage, output))):
                wrong = to_par if kind == "to-paragraph" else \
                    (joint_kind(joint) == kind and not right)
                if not wrong:
                    continue
                between = passage["lines"][passage["text_lines"][k] + 1:
                                           passage["text_lines"][k + 1]]
                print(f"--- {passage['id']} joint {k} ({joint['kind']}/{joint['under']})")
                print(f"  line:  …{lines[k][-50:]!r}")
                for f in between:
                    print(f"  furn:  {f!r}")
                print(f"  next:  {lines[k + 1][:50]!r}…")
                print(f"  want {expected_separator(joint, lines[k])!r}, got "
                      f"{'(lines not found)' if got is None else repr(got[:80])}")
                shown += 1
                if shown >= count:
                    return
        if shown >= count:
            return


def show_lost_in_context(passage, output, lost, around=3):
    """The passage's lines near the lost ones, each marked as text, page furniture (what the
    labels leave out) or lost, and the join's output, as UTF-8 text."""
    near = {k for i in lost for k in range(i - around, i + around + 1)}
    for k, line in enumerate(passage["lines"]):
        if k in near:
            mark = "LOST" if k in lost else ("text" if k in passage["text_lines"] else "furn")
            print(f"  {k:3d} {mark}  {line}")
    print("  output:\n    " + output.replace("\n", "\n    ") + "\n")


def export_fixture(passages, out, n, seed):
    """Writes n passages drawn with a fixed seed: first one with each kind of joint, then in
    turn from every set and copier. Short passages only, to keep the files small."""
    rng = random.Random(seed)
    small = [p for p in passages if len(p["source"].encode()) <= 2500]
    rng.shuffle(small)
    chosen, taken = [], set()

    def take(p):
        chosen.append(p)
        taken.add(p["id"])

    for kind in KINDS:
        with_kind = [p for p in small if p["id"] not in taken and
                     any(joint_kind(j) == kind for j in p["joints"])]
        if with_kind and len(chosen) < n:
            take(with_kind[0])
    groups = collections.defaultdict(list)
    for p in small:
        if p["id"] not in taken:
            groups[p["set"], p["copier"]].append(p)
    while len(chosen) < n and any(groups.values()):
        for g in sorted(groups):
            if groups[g] and len(chosen) < n:
                take(groups[g].pop())
    os.makedirs(out, exist_ok=True)
    for k, p in enumerate(chosen):
        stem = os.path.join(out, f"{k:03d}-{p['set']}-{p['copier']}")
        for suffix, text in ((".source.txt", p["source"]), (".expected.txt", p["expected"])):
            with open(stem + suffix, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    size = sum(os.path.getsize(os.path.join(out, f)) for f in os.listdir(out))
    print(f"{len(chosen)} passages, {size} bytes in {out}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", required=True, action="append",
                        help="a corpus folder; give it again for more")
    parser.add_argument("--batch", help="bench's smart_join_batch program")
    parser.add_argument("--filter", help="a zurvane-text program")
    parser.add_argument("--sets", default="")
    parser.add_argument("--copiers", default="")
    parser.add_argument("--part", choices=parts.PARTS + ("all",),
                        help="score one part of the corpus, or all together (default: the "
                             "tuned part, then the held-out part)")
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--show-wrong", metavar="KIND",
                        help="print wrong joints of KIND (a joint kind, to-paragraph, exact, "
                             "twice or lost) instead of the tables")
    parser.add_argument("--join", default="smart", choices=JOINS)
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--export-fixture", nargs=3, metavar=("DIR", "N", "SEED"))
    parser.add_argument("--sizes", action="store_true", help="print the corpus's size only")
    parser.add_argument("--by-rule", action="store_true",
                        help="after the tables, 智能合并's wrong line ends by the rule that "
                             "decided them (needs --batch)")
    args = parser.parse_args()
    if args.by_rule and not args.batch:
        sys.exit("score.py: --by-rule needs --batch (the rules come from its trace)")

    passages = load(args.corpus, set(filter(None, args.sets.split(","))),
                    set(filter(None, args.copiers.split(","))))
    if args.part != "all" and passages:
        part_counts(passages)
    if args.part in parts.PARTS:
        passages = [p for p in passages if part_of(p) == args.part]
    if not passages:
        sys.exit(f"score.py: no passages in {', '.join(args.corpus)}"
                 f"{' of the ' + args.part + ' part' if args.part in parts.PARTS else ''}")
    if args.sizes:
        sizes(passages)
        return
    if args.export_fixture:
        out, n, seed = args.export_fixture
        export_fixture(passages, out, int(n), seed)
        return
    sources = [p["source"] for p in passages]
    if args.batch:
        joined = run_batch(args.batch, sources, rules=args.by_rule)
    elif args.filter:
        joined = run_filter(args.filter, sources)
    else:
        sys.exit("score.py: give --batch or --filter")
    outputs = [{"plain": lf(j[0]), "smart": lf(j[1]), "twice": lf(j[2]), "css": css_join(s)}
               for j, s in zip(joined, sources)]

    if args.show_wrong:
        show_wrong(passages, outputs, args.show_wrong, args.join, args.count)
        return
    scored = list(zip(passages, outputs, joined))
    if args.part:
        score_tables(scored, args.by_rule, args.markdown)
        return
    for part, heading in (("tuned", "the tuned part (the rules are tuned on it)"),
                          ("held-out", "the held-out part (never tuned on)")):
        print(f"## 智能合并 on {heading}\n" if args.markdown
              else f"=== 智能合并 on {heading} ===\n")
        score_tables([s for s in scored if part_of(s[0]) == part], args.by_rule,
                     args.markdown, f", {part} part")


def score_tables(scored, by_rule, markdown, part=""):
    """The tables of one part (or of all): each set and copier, all together, the summary, and
    with by_rule the errors by rule. scored holds (passage, outputs, the batch's texts)."""
    if not scored:
        print("(no passages)\n")
        return
    tallies = collections.defaultdict(Tally)
    for p, o, _ in scored:
        tallies[p["set"], p["copier"]].add(p, o)
    total = Tally()
    for (name, copier), t in sorted(tallies.items()):
        report(f"{name} / {copier}", t, markdown)
        total.merge(t)
    report(f"all sets and copiers{part}", total, markdown)
    summary(tallies, markdown, part)
    if by_rule:
        rules = collections.defaultdict(RuleTally)
        for p, o, j in scored:
            rules[p["set"], p["copier"]].add(p, o["smart"], j[3])
        report_by_rule(rules, markdown, part)


if __name__ == "__main__":
    main()
