#!/usr/bin/env bash
# Runs a test program as an unprivileged user when the tests run as root (as CI
# does): the superuser may write a read-only file and open what permissions
# refuse, so the tests of those refusals could only skip themselves. Run by
# another user, the program runs as it is.
#   run_unprivileged.sh PROGRAM [ARGUMENT...]
set -euo pipefail
if [ "$(id -u)" != 0 ]; then
    exec "$@"
fi
user=nobody
if ! uid=$(id -u "$user" 2>/dev/null) || ! gid=$(id -g "$user" 2>/dev/null); then
    echo "running as root, and there is no user $user to run $1 as" >&2
    exit 1
fi
if ! command -v setpriv >/dev/null; then
    echo "running as root, and setpriv (util-linux) is missing to run $1 as $user" >&2
    exit 1
fi
as_user() { setpriv --reuid="$uid" --regid="$gid" --clear-groups "$@"; }
if ! as_user test -x "$1"; then
    echo "$user cannot run $1: every folder above the build must be open to other users" >&2
    exit 1
fi

# The user's own folders for what the programs write: settings, a home, and the
# screenshots, which are copied where the build keeps them afterwards.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/settings" "$work/screenshots"
chown -R "$uid:$gid" "$work"
screenshots=${FERNWICK_SCREENSHOT_DIR:-}
status=0
HOME="$work/home" XDG_CONFIG_HOME="$work/settings" FERNWICK_SCREENSHOT_DIR="$work/screenshots" \
    as_user "$@" || status=$?
if [ -n "$screenshots" ] && [ -d "$screenshots" ]; then
    cp -R "$work/screenshots/." "$screenshots/"
fi
exit $status
