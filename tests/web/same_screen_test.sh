#!/usr/bin/env bash
# The same headless session, run by the native program and by the web build
# under node, shows the same screens pixel for pixel, says the same on standard
# error, ends with the same status and saves the same PCX file and a PNG file of
# the same picture (libpng's natively, the web build's own). Both run in the
# same folder, one after the other, so that the paths and the file dialog's
# listing are the same.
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
    mv "$work/run" "$work/$name"
    mkdir -p "$work/run"
}
run native "$native/velumark"
run web node "$here/run_node.js" "$site"

failed=0
for shot in "$work"/native/shots/*.pbm; do
    name=$(basename "$shot")
    if ! cmp -s "$shot" "$work/web/shots/$name"; then
        echo "same screen: $name differs between the native program and the web build"
        failed=1
    fi
done
[ "$(ls "$work/native/shots" | wc -l)" -gt 0 ] || { echo "same screen: the native run took no screenshot"; failed=1; }
if [ ! -s "$work/native/pic.pcx" ] || ! cmp -s "$work/native/pic.pcx" "$work/web/pic.pcx"; then
    echo "same screen: the PCX files saved differ (or none was saved)"
    failed=1
fi
if ! pngcheck -q "$work/web/pic.png" >/dev/null ||
    ! cmp -s <(pngtopnm "$work/native/pic.png") <(pngtopnm "$work/web/pic.png"); then
    echo "same screen: the web build's PNG file is not a PNG of the picture the native one saved"
    failed=1
fi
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
echo "same screen: $(ls "$work/native/shots" | wc -l) screens alike, and the files saved"
