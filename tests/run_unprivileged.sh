#!/usr/bin/env bash
# Runs a test program without the superuser's privileges when the tests run as
# root (as CI does): the superuser may write a read-only file and open what
# permissions refuse, so the tests of those refusals could only skip themselves.
# The program stays root's, so it reaches the build wherever root put it (under
# /root, which other users may not enter), but runs with no capabilities: the
# permissions of every file hold for it as for any user. Run by another user,
# the program runs as it is.
#   run_unprivileged.sh PROGRAM [ARGUMENT...]
set -euo pipefail
if [ "$(id -u)" != 0 ]; then
    exec "$@"
fi
if ! command -v setpriv >/dev/null; then
    echo "running as root, and setpriv (util-linux) is missing to run $1 without privileges" >&2
    exit 1
fi
# An empty bounding set: neither the program nor what it starts gains a capability.
without_privileges() { setpriv --bounding-set=-all --inh-caps=-all "$@"; }

# The test's home, settings, data and temporary folders are its own, made by
# root before the tests (tests/TestFolders.cmake), so it may write them. The
# screenshots' folder was made by whoever configured the build: the program
# writes them into one of its own, copied there afterwards.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/screenshots"
screenshots=${FERNWICK_SCREENSHOT_DIR:-}
status=0
FERNWICK_SCREENSHOT_DIR="$work/screenshots" without_privileges "$@" || status=$?
if [ -n "$screenshots" ] && [ -d "$screenshots" ]; then
    cp -R "$work/screenshots/." "$screenshots/"
fi
exit $status
