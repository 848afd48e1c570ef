#!/usr/bin/env bash
# The web build: Velumark in a page.
#   scripts/web.sh              installs what it needs, builds build-web/site
#   scripts/web.sh serve [PORT] builds, then serves build-web/site on localhost (8000)
#   scripts/web.sh test         builds, then runs the web tests (under node, in chromium)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command=${1:-build}

packages=(emscripten node-acorn)
[ "$command" = test ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "web: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# emscripten's optimiser finds acorn among Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# The resources are built by the native resource builder and font converter;
# the tests compare the page's program with the native one.
native=${VELUMARK_NATIVE_BUILD:-$root/build}
if [ ! -e "$native/build.ninja" ]; then
  cmake -S "$root" -B "$native" -G Ninja >/dev/null
fi
native_targets=(resbuild fntconv)
[ "$command" = test ] && native_targets+=(velumark_program_file shipped_fonts)
cmake --build "$native" --target "${native_targets[@]}" >/dev/null

jobs=${VELUMARK_JOBS:-$(nproc)}
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELUMARK_NATIVE_BUILD="$native" >/dev/null
cmake --build "$root/build-web" -j "$jobs"

case "$command" in
  build) ;;
  serve) exec node "$root/web/serve.js" "$root/build-web/site" "${2:-8000}" ;;
  test) "$root/tests/web/run_tests.sh" "$root/build-web" "$native" ;;
  *) echo "usage: scripts/web.sh [build | serve [PORT] | test]" >&2; exit 2 ;;
esac
