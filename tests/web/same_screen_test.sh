#!/usr/bin/env bash
# The same headless session, run by the native program and by the web build
# under node, shows the same screens pixel for pixel, says the same on standard
# error and ends with the same status. Both run in the same folder, one after
# the other, so that the paths and the file dialog's listing are the same.
#   same_screen_test.sh NATIVE_BUILD WEB_SITE
set -uo pipefail
native=$(cd "$1" && pwd) site=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/session.txt" "$work/session.txt"
mkdir -p "$work/run"

run() {
    local name=$1
    shift
    mkdir -p "$work/run/shots"
    (cd "$work/run" && env -u XDG_STATE_HOME STYLINK_DISPLAY=headless STYLINK_INPUT=../session.txt \
        VELUMARK_NODE_FOLDER="$work" "$@" >"$work/$name.out" 2>"$work/$name.err")
    echo $? >"$work/$name.status"
    mv "$work/run/shots" "$work/$name"
}
run native "$native/velumark"
run web node "$here/run_node.js" "$site"

failed=0
for shot in "$work"/native/*.pbm; do
    name=$(basename "$shot")
    if ! cmp -s "$shot" "$work/web/$name"; then
        echo "same screen: $name differs between the native program and the web build"
        failed=1
    fi
done
[ "$(ls "$work/native" | wc -l)" -gt 0 ] || { echo "same screen: the native run took no screenshot"; failed=1; }
for part in status err; do
    if ! cmp -s "$work/native.$part" "$work/web.$part"; then
        echo "same screen: the runs' $part differ:"
        diff "$work/native.$part" "$work/web.$part" | head -20
        failed=1
    fi
done
if ((failed)); then
    echo "same screen: failed"
    exit 1
fi
echo "same screen: $(ls "$work/native" | wc -l) screens alike"
