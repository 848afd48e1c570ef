#!/usr/bin/env python3
"""Times the fill tool on the default view, blank and holding a maze, against a
naive C++ span fill of the same pictures (both in build/bench/bench_fill) and
Pillow's ImageDraw.floodfill on the same pictures, in the same run.

    bench/fill_peers.py [build/bench]

Each round runs bench_fill and then Pillow, so that a slow stretch of a busy
machine falls on all of them; the table shows the median over the rounds of
each time and of each round's ratios.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

import timing

ROUNDS = 5
SECONDS = 0.3


def ours(build, directory):
    env = dict(os.environ, FILL_BENCH_DIR=directory)
    out = subprocess.run([os.path.join(build, "bench_fill"), "--benchmark_format=json",
                          f"--benchmark_min_time={SECONDS}"],
                         env=env, check=True, capture_output=True, text=True).stdout
    return {b["name"]: b["real_time"] * {"us": 1e-6, "ns": 1e-9, "ms": 1e-3}[b["time_unit"]]
            for b in json.loads(out)["benchmarks"]}


def pillow(path, seed):
    """Seconds of one floodfill of a fresh copy of the 1-bit picture, less the copy."""
    picture = Image.open(path)
    picture.load()

    copy = timing.per_call(lambda: picture.copy(), SECONDS, 3)
    return timing.per_call(lambda: ImageDraw.floodfill(picture.copy(), seed, 0), SECONDS, 3) - copy


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    rounds = []
    with tempfile.TemporaryDirectory() as directory:
        for _ in range(ROUNDS):
            t = ours(build, directory)
            with open(os.path.join(directory, "seeds.txt")) as f:
                seeds = {name: (int(x), int(y)) for name, x, y in (line.split() for line in f)}
            round_ = {}
            for name, bench in (("blank", "Blank"), ("maze", "Maze")):
                round_[name] = {"ours": t[f"BM_FloodFill{bench}"], "floor": t[f"BM_NaiveSpanFill{bench}"],
                                "Pillow": pillow(os.path.join(directory, f"{name}.pbm"), seeds[name])}
            rounds.append(round_)

    print(f"fill of the 551 x 289 view, {ROUNDS} rounds, medians")
    print(f"{'':8} {'ours':>9} {'naive span fill':>16} {'Pillow':>10}   ours to the floor, Pillow to ours")
    for name in ("blank", "maze"):
        med = {k: statistics.median(r[name][k] for r in rounds) for k in ("ours", "floor", "Pillow")}
        to_floor = statistics.median(r[name]["ours"] / r[name]["floor"] for r in rounds)
        pillow_to_ours = statistics.median(r[name]["Pillow"] / r[name]["ours"] for r in rounds)
        print(f"{name:8} {med['ours']*1e3:7.2f}ms {med['floor']*1e3:14.2f}ms {med['Pillow']*1e3:8.1f}ms"
              f"   {to_floor:.2f}x  {pillow_to_ours:.1f}x")


if __name__ == "__main__":
    main()
