#!/usr/bin/env bash
# Builds Velumark twice (plain with GCC, and with clang and the address and
# undefined-behaviour sanitizers) and runs every test in both builds, the fuzz
# targets in the second.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check_includes.sh"
"$root/scripts/check_format.sh"
jobs=$(nproc)

# A distribution's package build: the tests off and every test-only package ruled
# out. Configuring proves the program asks for none of them (a missing package or
# an unknown imported target stops the generate step); one small program is built
# to show the build it writes runs, since the plain build below compiles the rest.
cmake -S "$root" -B "$root/build-package" -G Ninja --no-warn-unused-cli -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Freetype=ON >/dev/null
cmake --build "$root/build-package" --target velumark-prn -j "$jobs" >/dev/null

# The plain build optimises as the program's own build does, without its debug
# information, which no test reads and which costs a quarter of the compile.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

# The sanitizer build (address, undefined) with clang, which also builds the fuzz
# targets (libFuzzer needs clang): every test again, and each fuzz target briefly
# from its seeds.
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELUMARK_SANITIZE=ON -DVELUMARK_FUZZ=ON -DVELUMARK_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
# A first sanitized run is ordered by the plain run's times: its longest tests start
# first, so that the parallel run does not end waiting on one of them alone. Later
# runs have times of their own.
costs="$root/build-sanitize/Testing/Temporary/CTestCostData.txt"
if [ ! -e "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp "$root/build/Testing/Temporary/CTestCostData.txt" "$costs" 2>/dev/null || true
fi
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"

# The web build, and its tests under node and in chromium.
"$root/scripts/web.sh" test
