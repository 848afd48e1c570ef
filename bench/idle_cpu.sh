#!/usr/bin/env bash
# How much CPU Velumark uses while it sits idle in its SDL window: starts it under a
# private Xvfb, lets it settle, and measures a quiet stretch (5 s unless given).
#   bench/idle_cpu.sh [build-dir] [seconds]
# The goal is under 0.5 % of one core. Not a test: the figure depends on the machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-5}
program=$build/velumark
[ -x "$program" ] || { echo "idle_cpu: no $program; build first" >&2; exit 2; }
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

(cd "$work" && STYLINK_DISPLAY=sdl exec "$program" >/dev/null 2>"$work/stderr") &
program_pid=$!
for _ in $(seq 100); do
  xdotool search --name '^Velumark$' >/dev/null 2>&1 && break
  kill -0 "$program_pid" 2>/dev/null || { echo "idle_cpu: velumark ended:" >&2; cat "$work/stderr" >&2; exit 1; }
  sleep 0.1
done
sleep 1  # start-up is not idling

ticks() { awk '{print $14 + $15}' "/proc/$program_pid/stat"; }  # utime + stime
run_ns() { cat /proc/"$program_pid"/task/*/schedstat | awk '{s += $1} END {print s}'; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$program_pid/status"; }

t0=$(ticks) n0=$(run_ns) w0=$(wakeups)
sleep "$seconds"
t1=$(ticks) n1=$(run_ns) w1=$(wakeups)
hz=$(getconf CLK_TCK)

awk -v dt=$((t1 - t0)) -v hz="$hz" -v dn=$((n1 - n0)) -v dw=$((w1 - w0)) -v s="$seconds" 'BEGIN {
  printf "velumark idle in its SDL window for %d s:\n", s
  printf "  %.2f %% of one core by /proc/PID/stat (utime+stime: %d ticks of 1/%d s)\n", 100 * dt / hz / s, dt, hz
  printf "  %.2f %% of one core by schedstat (%.1f ms on the CPU)\n", 100 * dn / 1e9 / s, dn / 1e6
  printf "  %.0f wake-ups a second (main thread)\n", dw / s
}'
