#!/usr/bin/python3
"""Prints one 640 x 816 picture to a file with Velumark's LaserJet driver and
turns the same picture into LaserJet raster with netpbm's pbmtolj, in the same
run, and prints the times and how many times slower ours is.

    bench/print_speed.py [build-dir]

Velumark runs headless: once only opening the picture and leaving, once printing
it in between; the difference is the print. pbmtolj is a program: its time is
shown as measured, and less the time it takes for a 1 x 1 picture (its start-up).
Each figure is the median of several runs. With strace, also the number of write
calls the print makes. Files live in /dev/shm where it exists.
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image

RUNS = 15
# Print in the File menu: the pen down on the title, lifted on the fifth item.
PRINT = "down 15 25\nmove 15 107\nup\n"


def picture(path_pcx, path_pbm, width, height):
    random.seed(15)
    image = Image.new("1", (width, height), 1)
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            if random.random() < 0.3:
                pixels[x, y] = 0
    image.save(path_pcx)
    image.save(path_pbm)


def seconds(command, env=None, stdin=None, stdout=subprocess.DEVNULL):
    """Median wall time of RUNS runs of the command."""
    times = []
    for _ in range(RUNS):
        given = open(stdin, "rb") if stdin else subprocess.DEVNULL
        start = time.perf_counter()
        subprocess.run(command, env=env, stdin=given, stdout=stdout, stderr=subprocess.DEVNULL, check=False)
        times.append(time.perf_counter() - start)
        if stdin:
            given.close()
    return statistics.median(times)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))
    program = os.path.join(build, "velumark")
    if not os.access(program, os.X_OK) or not shutil.which("pbmtolj"):
        sys.exit("print_speed: needs " + program + " and pbmtolj (netpbm)")
    base = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=base) as work:
        pcx, pbm, tiny = (os.path.join(work, n) for n in ("full.pcx", "full.pbm", "tiny.pbm"))
        picture(pcx, pbm, 640, 816)
        Image.new("1", (1, 1), 1).save(tiny)
        out = os.path.join(work, "out.prn")

        def velumark(script_text):
            script = os.path.join(work, "script.txt")
            with open(script, "w") as f:
                f.write(script_text)
            env = dict(os.environ, STYLINK_DISPLAY="headless", STYLINK_INPUT=script, STYLINK_LPT1=out)
            return [program, pcx], env

        def run_print():
            if os.path.exists(out):
                os.remove(out)
            return seconds(*velumark(PRINT + "key Alt-X\n"))

        opened = seconds(*velumark("key Alt-X\n"))
        printed = run_print()
        ours = printed - opened
        stream = os.path.getsize(out) // RUNS  # the port appends

        writes = None
        if shutil.which("strace"):
            command, env = velumark(PRINT + "key Alt-X\n")
            trace = os.path.join(work, "trace")
            subprocess.run(["strace", "-f", "-c", "-e", "trace=write", "-o", trace] + command, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            with open(trace) as f:
                for line in f:
                    fields = line.split()
                    if fields and fields[-1] == "write":
                        writes = int(fields[3])

        lj = os.path.join(work, "out.lj")
        with open(lj, "wb") as sink:
            pbmtolj = seconds(["pbmtolj", "-resolution", "100"], stdin=pbm, stdout=sink)
        start_up = seconds(["pbmtolj", "-resolution", "100"], stdin=tiny)
        peer_stream = os.path.getsize(lj) // RUNS

    print("640 x 816 picture to LaserJet raster in a file, median of %d runs:" % RUNS)
    print("  velumark print     %7.1f ms  (%.1f ms with the print, %.1f ms without; %d bytes%s)"
          % (ours * 1e3, printed * 1e3, opened * 1e3, stream,
             "" if writes is None else ", %d write calls in the whole run" % writes))
    print("  pbmtolj            %7.1f ms  (%.1f ms less its %.1f ms start-up; %d bytes)"
          % (pbmtolj * 1e3, (pbmtolj - start_up) * 1e3, start_up * 1e3, peer_stream))
    print("  velumark's print takes %.2fx pbmtolj's process (goal: within 2x)" % (ours / pbmtolj))


if __name__ == "__main__":
    main()
