#!/usr/bin/env bash
# Builds Velumark twice (plain, and with the address and undefined-behaviour
# sanitizers) and runs every test in both builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

cmake -S "$root" -B "$root/build-asan" -G Ninja -DVELUMARK_SANITIZE=ON -DVELUMARK_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

# The fuzz targets, each briefly from its seeds, under the address sanitizer
# (libFuzzer needs clang); only they are built here.
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELUMARK_FUZZ=ON -DVELUMARK_SANITIZE=ON -DVELUMARK_BENCHMARKS=OFF >/dev/null
fuzz_targets=$(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build "$root/build-fuzz" -j "$jobs" --target $fuzz_targets
ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs" -R '^fuzz_'
