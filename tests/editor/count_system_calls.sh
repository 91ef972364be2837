#!/usr/bin/env bash
# Runs the transaction probe under strace and checks, step by step, how often
# the archive is opened, read, written and flushed: a load is one opening and
# one read, a save one opening, one write and one flush, an unchanged save no
# write at all.
set -euo pipefail
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$2" --test-values "$work/d_enc_data.narc"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -o "$work/trace" -e trace=openat,open,pread64,pwrite64,read,write,fsync,fdatasync "$probe" "$work/d_enc_data.narc"

# The calls between two markers, and of those the ones of each kind.
step() { awk -v from="--$1--" -v to="--$2--" 'index($0, from) { on = 1; next } index($0, to) { on = 0 } on' "$work/trace"; }
count() { grep -c -E "$1" || true; }
failed=0
check() { # step-from step-to what pattern expected
    local n
    n=$(step "$1" "$2" | count "$4")
    if [ "$n" != "$5" ]; then
        echo "$1: $3: $n, expected $5"
        failed=1
    else
        echo "$1: $3: $n"
    fi
}
archive='d_enc_data\.narc'
check load save-unchanged "openings of the archive" "open(at)?\(.*$archive" 1
check load save-unchanged "reads" '(pread64|[^a-z]read)\(' 1
check load save-unchanged "writes" 'pwrite64\(' 0
check save-unchanged save-changed "openings of the archive" "open(at)?\(.*$archive" 1
check save-unchanged save-changed "writes" 'pwrite64\(' 0
check save-unchanged save-changed "flushes" 'f(data)?sync\(' 0
check save-changed end "openings of the archive" "open(at)?\(.*$archive" 1
check save-changed end "writes" 'pwrite64\(' 1
check save-changed end "flushes" 'f(data)?sync\(' 1
exit $failed
