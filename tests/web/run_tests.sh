#!/usr/bin/env bash
# The web build's tests: the same session under node as natively, then the page
# in Debian's chromium through playwright-core.
#   run_tests.sh WEB_BUILD NATIVE_BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$1" && pwd) native=$(cd "$2" && pwd)
"$here/same_screen_test.sh" "$native" "$web/site"
