#!/usr/bin/python3
"""Start-up, side by side in one run: the headless program with an empty script
(it starts, draws its first screen and ends when the script is used up) beside
netpbm's pcxtoppm converting an 8 x 8 PCX file; and the window's first frame
under a private Xvfb beside a bare SDL window opened with the same hints that
shows the same first screen (bench/bare_window, timed by bench/first_frame).

    bench/start_up.py [build-dir] [other velumark program files...]

Other program files (say, a build from before a change) are timed in the same
rounds. Each figure is the median of ROUNDS rounds; the rounds take the programs
in turn, all pinned to one core, the X server to another. Not a test: the
figures depend on the machine and on what else runs on it.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROUNDS = 21
SHOWN_X, SHOWN_Y = 50, 16  # a white pixel of the first screen


def wall_seconds(argv, env, cwd):
    start = time.perf_counter()
    subprocess.run(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def first_frame_seconds(watcher, argv, env, cwd):
    out = subprocess.run([watcher, str(SHOWN_X), str(SHOWN_Y), "--"] + argv, env=env, cwd=cwd,
                         stdin=subprocess.DEVNULL, capture_output=True, text=True, check=False)
    if out.returncode != 0:
        sys.exit("start_up: " + (out.stderr.strip() or "first_frame failed"))
    return float(out.stdout) / 1000


def start_xvfb(work):
    read, write = os.pipe()
    # A black root: a window that has not drawn yet shows what lies under it, and
    # the default root's weave of black and white would pass for a first frame.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset", "-br", "-screen",
                               "0", "1280x1024x24"], pass_fds=[write], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as number:
        display = number.readline().strip()
    if not display:
        sys.exit("start_up: Xvfb did not start")
    return server, ":" + display


def table(title, rows, floor):
    print(title)
    base = statistics.median(rows[floor])
    for name, times in rows.items():
        median = statistics.median(times)
        print(f"  {name:<40} {median * 1000:8.2f} ms   {median / base:5.2f}x")


def main():
    root = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    build = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))
    programs = [os.path.join(build, "velumark")] + [os.path.realpath(p) for p in sys.argv[2:]]
    for tool in ["pcxtoppm", "ppmtopcx", "pbmmake", "Xvfb"]:
        if shutil.which(tool) is None:
            sys.exit(f"start_up: {tool} is missing (scripts/setup.sh installs it)")
    watcher, bare = os.path.join(build, "bench", "first_frame"), os.path.join(build, "bench", "bare_window")
    with tempfile.TemporaryDirectory() as work:
        small = os.path.join(work, "small.pcx")
        with open(small, "wb") as out:
            made = subprocess.run(["pbmmake", "-white", "8", "8"], capture_output=True, check=True).stdout
            out.write(subprocess.run(["ppmtopcx"], input=made, capture_output=True, check=True).stdout)
        screen = os.path.join(work, "first.pbm")
        script = os.path.join(work, "shot.txt")
        with open(script, "w") as s:
            s.write(f"shot {screen}\n")
        headless = dict(os.environ, STYLINK_DISPLAY="headless", STYLINK_INPUT="")
        subprocess.run([programs[0]], env=dict(headless, STYLINK_INPUT=script), cwd=work,
                       stderr=subprocess.DEVNULL, check=False)

        server, display = start_xvfb(work)
        try:
            cores = sorted(os.sched_getaffinity(0))
            if len(cores) > 1:
                os.sched_setaffinity(server.pid, set(cores[:1]))
                os.sched_setaffinity(0, {cores[-1]})
            window = dict(os.environ, DISPLAY=display, STYLINK_DISPLAY="sdl", STYLINK_SCALE="1")
            window.pop("WAYLAND_DISPLAY", None)
            window.pop("SDL_VIDEODRIVER", None)
            start = {"pcxtoppm, 8 x 8 PCX": []}
            frame = {"bare SDL window, same hints": []}
            for p in programs:
                start[f"velumark {p}"] = []
                frame[f"velumark {p}"] = []
            for _ in range(ROUNDS):
                start["pcxtoppm, 8 x 8 PCX"].append(wall_seconds(["pcxtoppm", small], os.environ, work))
                frame["bare SDL window, same hints"].append(
                    first_frame_seconds(watcher, [bare, screen, "1"], window, work))
                for p in programs:
                    start[f"velumark {p}"].append(wall_seconds([p], headless, work))
                    frame[f"velumark {p}"].append(first_frame_seconds(watcher, [p], window, work))
        finally:
            server.terminate()
            server.wait()
    table(f"headless start-up, empty script (median of {ROUNDS}):", start, "pcxtoppm, 8 x 8 PCX")
    table(f"window start-up to its first frame, scale 1 (median of {ROUNDS}):", frame,
          "bare SDL window, same hints")


if __name__ == "__main__":
    main()
