#!/usr/bin/env python3
"""Reads and writes one 640 x 816 picture with our PCX code, Pillow's and netpbm's,
in the same run, and prints the times and how many times slower each peer is.

    bench/pcx_codecs.py [build/bench/bench_pcx]

Ours and Pillow's run in their own process, timed per operation. netpbm's codecs
are programs (pcxtoppm, ppmtopcx): their time is shown as measured, and less the
time the same program takes for a 1 x 1 picture (its start-up), which is the
codec's own share. Files live in /dev/shm where it exists.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

MIN_SECONDS = 1.0


def per_call(run):
    """Mean seconds of one call of run(), over at least MIN_SECONDS."""
    run()
    calls, start = 0, time.perf_counter()
    while True:
        run()
        calls += 1
        elapsed = time.perf_counter() - start
        if elapsed >= MIN_SECONDS and calls >= 5:
            return elapsed / calls


def ours(binary, directory):
    env = dict(os.environ, PCX_BENCH_DIR=directory)
    out = subprocess.run([binary, "--benchmark_format=json", f"--benchmark_min_time={MIN_SECONDS}"],
                         env=env, check=True, capture_output=True, text=True).stdout
    times = {b["name"]: b["real_time"] * {"us": 1e-6, "ns": 1e-9, "ms": 1e-3}[b["time_unit"]]
             for b in json.loads(out)["benchmarks"]}
    return times["BM_ReadPcx/real_time"], times["BM_WritePcx/real_time"]


def pillow(pcx, directory):
    out = os.path.join(directory, "pillow.pcx")
    read = per_call(lambda: Image.open(pcx).load())
    picture = Image.open(pcx)
    picture.load()
    write = per_call(lambda: picture.save(out, "PCX"))
    return read, write


def netpbm(pcx, directory):
    pbm = os.path.join(directory, "picture.pbm")
    Image.open(pcx).save(pbm)
    tiny_pbm = os.path.join(directory, "tiny.pbm")
    Image.new("1", (1, 1)).save(tiny_pbm)
    tiny_pcx = os.path.join(directory, "tiny.pcx")
    Image.new("1", (1, 1)).save(tiny_pcx)

    def tool(*command):
        return lambda: subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    read = per_call(tool("pcxtoppm", pcx))
    write = per_call(tool("ppmtopcx", pbm))
    read_start = per_call(tool("pcxtoppm", tiny_pcx))
    write_start = per_call(tool("ppmtopcx", tiny_pbm))
    return read, write, read - read_start, write - write_start


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bench_pcx"
    base = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=base) as directory:
        our_read, our_write = ours(binary, directory)
        pcx = os.path.join(directory, "picture.pcx")
        print(f"picture: 640 x 816, {os.path.getsize(pcx)} bytes as we write it")
        pil_read, pil_write = pillow(pcx, directory)
        nb_read, nb_write, nb_read_codec, nb_write_codec = netpbm(pcx, directory)

    rows = [
        ("read", our_read, pil_read, nb_read, nb_read_codec),
        ("write", our_write, pil_write, nb_write, nb_write_codec),
    ]
    print(f"{'':6} {'ours':>10} {'Pillow':>10} {'netpbm':>10} {'netpbm codec':>13}   ratios to ours")
    for name, o, p, n, c in rows:
        print(f"{name:6} {o*1e6:8.0f}us {p*1e6:8.0f}us {n*1e6:8.0f}us {c*1e6:11.0f}us"
              f"   Pillow {p/o:5.1f}x  netpbm {n/o:5.1f}x  netpbm codec {c/o:5.1f}x")


if __name__ == "__main__":
    main()
