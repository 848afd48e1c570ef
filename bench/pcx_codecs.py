#!/usr/bin/env python3
"""Reads and writes one 640 x 816 picture, and reads one of noise, with our PCX code, a naive C codec with
the same file I/O (bench/pcx_floor.c), Pillow's and netpbm's, in the same run,
and prints the times and how many times slower each is than ours.

    bench/pcx_codecs.py [build/bench]

Each round times every codec once, one after the other, so that a slow stretch of
a busy machine falls on all of them; the table shows the median over the rounds
of each time and of each round's ratio to ours. The rounds run in a folder of
the picture's own and then in a folder of 5,000 other files, where ours looks
its names up. netpbm's codecs are programs (pcxtoppm, ppmtopcx): their time is
shown as measured, and less the time the same program takes for a 1 x 1 picture
(its start-up), which is the codec's own share. Files live in /dev/shm where it
exists.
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
FOLDERS = (0, 5000)  # other files beside the picture
OPS = ("read", "read noise", "write")


def per_call(run):
    return timing.per_call(run, SECONDS)


def ours(build, directory, others):
    env = dict(os.environ, PCX_BENCH_DIR=directory)
    out = subprocess.run([os.path.join(build, "bench_pcx"), "--benchmark_format=json",
                          f"--benchmark_min_time={SECONDS}", f"--benchmark_filter=/{others}/"],
                         env=env, check=True, capture_output=True, text=True).stdout
    times = {b["name"]: b["real_time"] * {"us": 1e-6, "ns": 1e-9, "ms": 1e-3}[b["time_unit"]]
             for b in json.loads(out)["benchmarks"]}
    return {"read": times[f"BM_ReadPcx/{others}/real_time"], "read noise": times[f"BM_ReadNoisePcx/{others}/real_time"],
            "write": times[f"BM_WritePcx/{others}/real_time"]}


def floor(build, folder):
    def run(picture):
        out = subprocess.run([os.path.join(build, "pcx_floor"), os.path.join(folder, picture),
                              os.path.join(folder, "floor.pcx"), str(SECONDS)],
                             check=True, capture_output=True, text=True).stdout
        return json.loads(out)

    drawing = run("picture.pcx")
    return {"read": drawing["read"], "read noise": run("noise.pcx")["read"], "write": drawing["write"]}


def pillow(folder):
    pcx = os.path.join(folder, "picture.pcx")
    noise = os.path.join(folder, "noise.pcx")
    read = per_call(lambda: Image.open(pcx).load())
    read_noise = per_call(lambda: Image.open(noise).load())
    picture = Image.open(pcx)
    picture.load()
    write = per_call(lambda: picture.save(os.path.join(folder, "pillow.pcx"), "PCX"))
    return {"read": read, "read noise": read_noise, "write": write}


def netpbm(folder, tiny):
    def tool(*command):
        return lambda: subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    read = per_call(tool("pcxtoppm", os.path.join(folder, "picture.pcx")))
    read_noise = per_call(tool("pcxtoppm", os.path.join(folder, "noise.pcx")))
    write = per_call(tool("ppmtopcx", os.path.join(folder, "picture.pbm")))
    read_start = per_call(tool("pcxtoppm", tiny["pcx"]))
    write_start = per_call(tool("ppmtopcx", tiny["pbm"]))
    return {"read": read, "read noise": read_noise, "write": write, "read codec": read - read_start,
            "read noise codec": read_noise - read_start, "write codec": write - write_start}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    base = "/dev/shm" if os.path.isdir("/dev/shm") else None
    peers = ("floor", "Pillow", "netpbm", "netpbm codec")
    with tempfile.TemporaryDirectory(dir=base) as directory:
        tiny = {"pcx": os.path.join(directory, "tiny.pcx"), "pbm": os.path.join(directory, "tiny.pbm")}
        Image.new("1", (1, 1)).save(tiny["pcx"])
        Image.new("1", (1, 1)).save(tiny["pbm"])
        results = {}
        for others in FOLDERS:
            folder = os.path.join(directory, str(others))
            rounds = []
            for _ in range(ROUNDS):
                times = {"ours": ours(build, directory, others)}
                if not os.path.exists(os.path.join(folder, "picture.pbm")):
                    Image.open(os.path.join(folder, "picture.pcx")).save(os.path.join(folder, "picture.pbm"))
                times["floor"] = floor(build, folder)
                times["Pillow"] = pillow(folder)
                nb = netpbm(folder, tiny)
                times["netpbm"] = {op: nb[op] for op in OPS}
                times["netpbm codec"] = {op: nb[op + " codec"] for op in OPS}
                rounds.append(times)
            results[others] = rounds
        size = os.path.getsize(os.path.join(directory, "0", "picture.pcx"))

    print(f"picture: 640 x 816, {size} bytes as we write it; {ROUNDS} rounds, medians")
    print(f"{'':22} {'ours':>9} " + " ".join(f"{p:>12}" for p in peers) + "   each to ours (median of the rounds)")
    for others in FOLDERS:
        rounds = results[others]
        for op in OPS:
            med = {name: statistics.median(r[name][op] for r in rounds) for name in ("ours",) + peers}
            ratio = {p: statistics.median(r[p][op] / r["ours"][op] for r in rounds) for p in peers}
            label = f"{op}, {others} others"
            print(f"{label:22} {med['ours']*1e6:7.0f}us " + " ".join(f"{med[p]*1e6:10.0f}us" for p in peers)
                  + "   " + "  ".join(f"{p} {ratio[p]:.2f}x" for p in peers))
    for op in OPS:
        crowded = statistics.median(b["ours"][op] / a["ours"][op] for a, b in zip(results[0], results[5000]))
        print(f"ours, {op} among 5,000 other files against alone: {crowded:.2f}x (rounds paired)")


if __name__ == "__main__":
    main()
