#!/usr/bin/env bash
# The web build's tests: the same session under node as natively, then the page
# in Debian's chromium through playwright-core.
#   run_tests.sh WEB_BUILD NATIVE_BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$1" && pwd) native=$(cd "$2" && pwd)
"$here/same_screen_test.sh" "$native" "$web/site"
# playwright-core, as the lock file pins it; Debian's chromium is the browser.
if [ ! -d "$here/node_modules/playwright-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
node "$here/browser_test.mjs" "$web/site" "$native"
