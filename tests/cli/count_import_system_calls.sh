#!/usr/bin/env bash
# Runs an import that changes all 183 routes under strace and counts the system
# calls on the archive: one opening, one identification, one read of the records,
# one write of the fields' bytes and one flush. The write is of one piece per run
# of bytes the patch's fields cover, no byte between them written; this patch
# gives the land rate of every route, 424 bytes apart, so 183 pieces, each one
# write of the archive. The pieces go first, together, into a journal beside the
# archive (looked for at the opening, made, written and flushed once, removed
# after the archive's flush), so a kill cannot leave the patch half applied: the
# journal adds an opening, a write and a flush, and a read of the bytes each
# piece replaces, whose checksums it keeps to know them again. So 20 calls and
# two more for each piece after the first, at most.
set -euo pipefail
pieces=183
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$2" --test-values "$work/d_enc_data.narc"
{
    printf '{"routes": ['
    for row in $(seq 0 182); do
        [ "$row" -gt 0 ] && printf ', '
        printf '{"row": %d, "land_rate": %d}' "$row" $((row % 200 + 1))
    done
    printf ']}\n'
} >"$work/patch.json"

ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -y -o "$work/trace" "$cli" import "$work/d_enc_data.narc" "$work/patch.json" >"$work/out"
grep -q '183 changes to 183 routes written' "$work/out"

# Every call that names the archive or its journal, by its path or by a
# descriptor strace resolves to it.
grep 'd_enc_data\.narc' "$work/trace" >"$work/archive" || true
failed=0
check() { # what pattern expected comparison
    local n
    n=$(grep -c -E "$2" "$work/archive" || true)
    if [ "$n" "$4" "$3" ]; then
        echo "$1: $n"
    else
        echo "$1: $n, expected $4 $3"
        failed=1
    fi
}
check "openings of the archive" '^[0-9]+ +open(at)?\(.*d_enc_data\.narc", ' 1 -eq
check "openings of the journal" '^[0-9]+ +open(at)?\(.*fernwick-journal", ' 1 -eq
check "writes of the archive" '^[0-9]+ +p?write(64|v)?\([0-9]+<[^>]*d_enc_data\.narc>' $pieces -eq
check "writes of the journal" '^[0-9]+ +p?write(64|v)?\([0-9]+<[^>]*fernwick-journal>' 1 -eq
check "flushes" '^[0-9]+ +f(data)?sync\(' 2 -eq
# Three to identify it, one of the records, and one of the old bytes the
# pieces replace for the journal: the records lie together, so one read of
# their stretch serves every piece.
check "reads" '^[0-9]+ +p?read(64|v)?\(' 5 -le
check "calls in all" '.' $((20 + pieces - 1)) -le
if [ "$failed" != 0 ]; then
    cat "$work/archive"
fi
exit $failed
