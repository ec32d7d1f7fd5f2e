#!/usr/bin/env python3
"""The table of bench/compare_speed.sh: Google Benchmark's JSON outputs of the old and the new
build, several runs each, to the median time per benchmark and the ratio new/old.

  compare_speed.py --old OLD.json... --new NEW.json...

Times are CPU times, which another program on the machine disturbs less than wall time. The
spread is the larger (slowest - fastest) / median of the two builds, so that a ratio can be read
against the noise; the fastest run is no better a measure here, as some inputs run in two
speeds from one process to the next. The last lines give the geometric mean of the ratios per
operation, over its inputs.
"""
import argparse
import json
import math
import statistics
from collections import defaultdict

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def times_ms(paths):
    """Benchmark name: CPU times in milliseconds, one per run."""
    times = defaultdict(list)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type", "iteration") == "iteration":
                    times[b["name"]].append(b["cpu_time"] * UNIT_MS[b["time_unit"]])
    return times


def spread(values):
    return (max(values) - min(values)) / statistics.median(values)


def geometric_mean(values):
    return math.exp(statistics.fmean(math.log(v) for v in values))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--old", nargs="+", required=True)
    parser.add_argument("--new", nargs="+", required=True)
    args = parser.parse_args()
    old, new = times_ms(args.old), times_ms(args.new)
    names = [n for n in old if n in new]
    for side, times, other in (("old", old, new), ("new", new, old)):
        alone = [n for n in times if n not in other]
        if alone:
            print(f"only in the {side} build, left out: {', '.join(alone)}")
    width = max(len(n) for n in names)
    runs = f"{len(args.old)} and {len(args.new)} runs"
    print(f"median CPU time of {runs}, in ms")
    print(f"{'benchmark':<{width}}  {'old':>8}  {'new':>8}  new/old  spread")
    ratios = defaultdict(list)  # operation: ratios over its inputs
    for name in names:
        o, n = statistics.median(old[name]), statistics.median(new[name])
        ratios[name.split("/")[0]].append(n / o)
        print(f"{name:<{width}}  {o:8.2f}  {n:8.2f}  {n / o:7.3f}  "
              f"{100 * max(spread(old[name]), spread(new[name])):5.1f} %")
    for operation, values in ratios.items():
        print(f"{operation}: new/old {geometric_mean(values):.3f} over {len(values)} inputs")


if __name__ == "__main__":
    main()
