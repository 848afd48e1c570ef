#!/usr/bin/python3
"""Prints one 640 x 816 picture to a file with the whole Velumark program, on
the LaserJet and on the Epson, and turns the same picture into the same
printers' bytes with netpbm's pbmtolj and pbmtoepson, in the same run, and prints
the times and how many times slower ours is.

    bench/print_speed.py [build-dir]

Velumark runs headless, each time walking the File menu down to Print: once
letting go outside the menu, which closes it, and once on Print; the difference
is the print. The netpbm tools are whole processes: their times are shown as
measured, and less the time they take for a 1 x 1 picture (their start-up). The
runs go in rounds, one of each program a round, each pinned to the same core
where taskset exists, and each figure is the median of the rounds. With strace,
also the number of write calls a print makes. Files live in /dev/shm where it
exists.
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

ROUNDS = 31
# The pen down on the File title and moved down the menu to Print, the fifth item.
WALK = "down 15 25\nmove 15 107\n"
CLOSE = WALK + "move 300 300\nup\nkey Alt-X\n"  # let go outside the menu: nothing chosen
PRINT = WALK + "up\nkey Alt-X\n"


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


def timed(command, env=None, stdin=None, stdout=subprocess.DEVNULL):
    """Wall time of one run of the command."""
    given = open(stdin, "rb") if stdin else subprocess.DEVNULL
    start = time.perf_counter()
    subprocess.run(command, env=env, stdin=given, stdout=stdout, stderr=subprocess.DEVNULL, check=False)
    elapsed = time.perf_counter() - start
    if stdin:
        given.close()
    return elapsed


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))
    program = os.path.join(build, "velumark")
    if not os.access(program, os.X_OK) or not shutil.which("pbmtolj") or not shutil.which("pbmtoepson"):
        sys.exit("print_speed: needs " + program + ", pbmtolj and pbmtoepson (netpbm)")
    pin = ["taskset", "-c", str(max(os.sched_getaffinity(0)))] if shutil.which("taskset") else []
    base = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=base) as work:
        pcx, pbm, tiny = (os.path.join(work, n) for n in ("full.pcx", "full.pbm", "tiny.pbm"))
        picture(pcx, pbm, 640, 816)
        Image.new("1", (1, 1), 1).save(tiny)
        out = os.path.join(work, "out.prn")

        def velumark(script_text, kind):
            script = os.path.join(work, "script-%s-%d.txt" % (kind, len(script_text)))
            with open(script, "w") as f:
                f.write(script_text)
            env = dict(os.environ, STYLINK_DISPLAY="headless", STYLINK_INPUT=script, STYLINK_LPT1=out,
                       STYLINK_PRINTER=kind, XDG_CONFIG_HOME=work)
            return pin + [program, pcx], env

        def printed(kind):
            if os.path.exists(out):
                os.remove(out)
            elapsed = timed(*velumark(PRINT, kind))
            streams[kind] = os.path.getsize(out) if os.path.exists(out) else 0
            return elapsed

        def peer(tool, *args, picture_file=pbm):
            with open(os.path.join(work, tool + ".out"), "wb") as sink:
                elapsed = timed(pin + [tool] + list(args), stdin=picture_file, stdout=sink)
            if picture_file == pbm:
                streams[tool] = os.path.getsize(os.path.join(work, tool + ".out"))
            return elapsed

        streams = {}
        runs = {name: [] for name in ("closed", "laserjet", "epson", "pbmtolj", "pbmtoepson", "lj start", "ep start")}
        for _ in range(ROUNDS):
            runs["closed"].append(timed(*velumark(CLOSE, "laserjet")))
            runs["laserjet"].append(printed("laserjet"))
            runs["epson"].append(printed("epson"))
            runs["pbmtolj"].append(peer("pbmtolj", "-resolution", "100"))
            runs["pbmtoepson"].append(peer("pbmtoepson"))
            runs["lj start"].append(peer("pbmtolj", "-resolution", "100", picture_file=tiny))
            runs["ep start"].append(peer("pbmtoepson", picture_file=tiny))
        median = {name: statistics.median(times) for name, times in runs.items()}

        writes = None
        if shutil.which("strace"):
            command, env = velumark(PRINT, "laserjet")
            trace = os.path.join(work, "trace")
            subprocess.run(["strace", "-f", "-c", "-e", "trace=write", "-o", trace] + command, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            with open(trace) as f:
                for line in f:
                    fields = line.split()
                    if fields and fields[-1] == "write":
                        writes = int(fields[3])

    print("640 x 816 picture to printer bytes in a file, median of %d rounds%s:"
          % (ROUNDS, ", pinned to one core" if pin else ""))
    print("  velumark, menu walked and closed  %6.1f ms" % (median["closed"] * 1e3))
    for kind, tool, start in (("laserjet", "pbmtolj", "lj start"), ("epson", "pbmtoepson", "ep start")):
        ours = median[kind] - median["closed"]
        print("  velumark %-9s print       %6.1f ms  (%.1f ms with the print; %d bytes%s)"
              % (kind, ours * 1e3, median[kind] * 1e3, streams.get(kind, 0),
                 ", %d write calls in the whole run" % writes if kind == "laserjet" and writes is not None else ""))
        print("  %-10s process             %6.1f ms  (%.1f ms less its %.1f ms start-up; %d bytes)"
              % (tool, median[tool] * 1e3, (median[tool] - median[start]) * 1e3, median[start] * 1e3,
                 streams.get(tool, 0)))
        print("  velumark's %s print takes %.2fx %s's process" % (kind, ours / median[tool], tool))


if __name__ == "__main__":
    main()
