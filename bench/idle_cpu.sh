#!/usr/bin/env bash
# How much CPU Velumark uses in its SDL window under a private Xvfb, at rest and
# while the pen works, and how soon ink follows the pen. Each case is measured
# over a quiet stretch (5 s unless given):
#   idle              nothing happens                        goal: at most 2 wake-ups a second, under 0.05 % of one core
#   marquee           a selection marked, nothing else       (the marquee steps every 150 ms)
#   pointer moving    the pointer crosses the canvas, no tip goal: under 5 %
#   pen held still    the tip down on the canvas, not moving goal: under 1 %
#   dragging          the tip down, 250 moves a second       goal: under 10 %
#   held arrow        the tip down on a scroll arrow         (the bar steps every 150 ms)
#   selection drag    a floating 289 x 289 selection dragged as in "dragging"
#   turned drag       the same after Edit, Rotate            goal: within 1.2 times the one before
# then the pen-to-pixel latency (the pen held down, moved, the window watched until
# the ink shows). bench/pen_motion moves the pen. Wake-ups are the voluntary
# context switches of all the program's threads. Other program files (say, a
# build from before a change) are measured in the same run, one after the other.
#   bench/idle_cpu.sh [build-dir] [seconds] [other velumark program files...]
# Not a test: the figures depend on the machine and on what else runs on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-5}
programs=("$build/velumark" "${@:3}")
program=${programs[0]}
motion=$build/bench/pen_motion
[ -x "$program" ] || { echo "idle_cpu: no $program; build first" >&2; exit 2; }
[ -x "$motion" ] || { echo "idle_cpu: no $motion; build the benchmarks first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is missing (scripts/setup.sh installs it)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid="" program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the fifo.
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 number <"$work/display" || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number

measure_program() {
  local program=$1
  (cd "$work" && STYLINK_DISPLAY=sdl exec "$program" >/dev/null 2>"$work/stderr") &
  program_pid=$!
  for _ in $(seq 100); do
    xdotool search --name 'Velumark$' >/dev/null 2>&1 && break
    kill -0 "$program_pid" 2>/dev/null || { echo "idle_cpu: velumark ended:" >&2; cat "$work/stderr" >&2; exit 1; }
    sleep 0.1
  done
  sleep 1  # start-up is not idling

  ticks() { awk '{print $14 + $15}' "/proc/$program_pid/stat"; }  # utime + stime
  run_ns() { cat /proc/"$program_pid"/task/*/schedstat | awk '{s += $1} END {printf "%.0f\n", s}'; }
  wakeups() { cat /proc/"$program_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
  hz=$(getconf CLK_TCK)

  wid=$(xdotool search --name 'Velumark$' | head -1)
  width=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')
  scale=$((width / 640))
  at() { echo "$(($1 * scale + scale / 2)) $(($2 * scale + scale / 2))"; }  # screen pixel -> window pixel
  pen() { xdotool mousemove --window "$wid" $(at "$1" "$2") "${@:3}"; }

  moves() { "$motion" move "$wid" "$scale" "$seconds"; }

  # Measures one stretch while `$@` runs (or nothing, for a still case).
  measure() {
    local label=$1 mover=""
    shift
    if [ $# -gt 0 ]; then "$@" & mover=$!; fi
    local t0 n0 w0 t1 n1 w1 begin end
    begin=$(date +%s.%N) t0=$(ticks) n0=$(run_ns) w0=$(wakeups)
    if [ -n "$mover" ]; then wait "$mover"; else sleep "$seconds"; fi
    end=$(date +%s.%N) t1=$(ticks) n1=$(run_ns) w1=$(wakeups)
    awk -v l="$label" -v dt=$((t1 - t0)) -v hz="$hz" -v dn=$((n1 - n0)) -v dw=$((w1 - w0)) -v b="$begin" -v e="$end" 'BEGIN {
      s = e - b
      printf "  %-15s %6.2f %% of one core (stat %.2f %%), %6.1f wake-ups a second, over %.1f s\n", l, 100 * dn / 1e9 / s, 100 * dt / hz / s, dw / s, s
    }'
    sleep 0.5
  }

  echo "$program in its SDL window (scale $scale), $seconds s a case:"
  measure "idle"
  measure "pointer moving" moves
  pen 38 77 click 1  # the selection tool
  pen 84 110 mousedown 1
  pen 183 129
  xdotool mouseup 1
  measure "marquee"
  pen 18 57 click 1  # the pencil
  sleep 0.5
  # The latency first, while the canvas is still white.
  pen 80 100 mousedown 1
  "$motion" latency "$wid" "$scale" 80 100 100
  xdotool mouseup 1
  sleep 0.5
  pen 300 200 mousedown 1
  measure "pen held still"
  measure "dragging" moves
  xdotool mouseup 1
  pen 623 361 mousedown 1  # the vertical bar's down arrow
  measure "held arrow"
  xdotool mouseup 1
  # A square selection as tall as the view, marked at its top-left, lifted and
  # dragged; then turned and dragged again from where the pen left it, the same
  # place within it (the moves end where the last one of `seconds` goes).
  pen 38 77 click 1  # the selection tool
  pen 64 80 mousedown 1
  pen 352 368
  xdotool mouseup 1
  pen 100 100 mousedown 1
  measure "selection drag" moves
  xdotool mouseup 1
  pen 50 25 click 1  # Edit
  sleep 0.3
  pen 50 139 click 1  # Rotate
  sleep 0.5
  local last=$((seconds * 250 - 1))
  pen $((100 + 3 * last % 420)) $((100 + last / 140 * 7 % 240)) mousedown 1
  measure "turned drag" moves
  xdotool mouseup 1
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "idle_cpu: no $program" >&2; exit 2; }
  measure_program "$program"
done
