#!/usr/bin/env python3
"""Reads and writes one 640 x 816 1-bit PNG with our code and with Pillow (open and
load; save with its defaults) in the same run, and prints the times and how many
times slower Pillow is than ours; with the 1-bit conversion of a 640 x 816 gray
picture by each method beside them.

    bench/png_codecs.py [build/bench]

The picture is a gray one diffused to 1 bit, as a photograph opened in the
program becomes. Each round times both once, one after the other, so that a slow
stretch of a busy machine falls on both; the table shows the median over the
rounds of each time and of each round's ratio. Files live in /dev/shm where it
exists. Our write is the whole save: the file written beside the old one, synced
and renamed over it; Pillow's only writes.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

from PIL import Image

import timing

ROUNDS = 7
SECONDS = 0.2  # each codec's share of a round, per operation


def ours(build, directory):
    env = dict(os.environ, PNG_BENCH_DIR=directory)
    out = subprocess.run([os.path.join(build, "bench_png"), "--benchmark_format=json",
                          f"--benchmark_min_time={SECONDS}"],
                         env=env, check=True, capture_output=True, text=True).stdout
    times = {b["name"]: b["real_time"] * {"us": 1e-6, "ns": 1e-9, "ms": 1e-3}[b["time_unit"]]
             for b in json.loads(out)["benchmarks"]}
    return {"read": times["BM_ReadPng/real_time"], "write": times["BM_WritePng/real_time"],
            "dither atkinson": times["BM_Dither/0/real_time"],
            "dither floyd-steinberg": times["BM_Dither/1/real_time"]}


def pillow(directory):
    png = os.path.join(directory, "picture.png")
    read = timing.per_call(lambda: Image.open(png).load(), SECONDS)
    picture = Image.open(png)
    picture.load()
    write = timing.per_call(lambda: picture.save(os.path.join(directory, "pillow.png")), SECONDS)
    return {"read": read, "write": write}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    base = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=base) as directory:
        rounds = []
        for _ in range(ROUNDS):
            rounds.append({"ours": ours(build, directory), "Pillow": pillow(directory)})
        sizes = {name: os.path.getsize(os.path.join(directory, name)) for name in ("picture.png", "pillow.png")}

    print(f"picture: 640 x 816, 1 bit: {sizes['picture.png']} bytes as we write it, "
          f"{sizes['pillow.png']} as Pillow does; {ROUNDS} rounds, medians")
    print(f"{'':24} {'ours':>9} {'Pillow':>10}   Pillow to ours")
    for op in ("read", "write"):
        mine = statistics.median(r["ours"][op] for r in rounds)
        theirs = statistics.median(r["Pillow"][op] for r in rounds)
        ratio = statistics.median(r["Pillow"][op] / r["ours"][op] for r in rounds)
        print(f"{op:24} {mine*1e6:7.0f}us {theirs*1e6:8.0f}us   {ratio:.2f}x")
    for op in ("dither atkinson", "dither floyd-steinberg"):
        mine = statistics.median(r["ours"][op] for r in rounds)
        print(f"{op:24} {mine*1e6:7.0f}us")


if __name__ == "__main__":
    main()
