#!/usr/bin/env bash
# Counts with callgrind the instructions of one step of the command line's
# work and of its floor, which the machine's load does not move as it moves
# the times: export, find, diff and import, each against its floor.
#   bench/callgrind_steps.sh [build/release/bench/fernwick_bench]
set -euo pipefail
bench=${1:-build/release/bench/fernwick_bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inclusive instructions of a function divided by its calls: in
# callgrind_annotate's tree, each function's block lists its callers, with
# their counts of calls, above the function's own line.
per_call() { # benchmark collect-pattern name
    local out="$work/${1//\//-}.cg"
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$2" \
        "$bench" --quick --benchmark_filter="^$1\$" > /dev/null 2>&1
    callgrind_annotate --tree=caller --inclusive=yes "$out" 2> /dev/null |
        awk -v name="$3" '
            /^[[:space:]]*$/ { calls = 0; next }
            / < / { if (match($0, /\([0-9,]+x\)/)) { n = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", n); calls += n }; next }
            / \* / && index($0, name) && !found { gsub(",", "", $1); total = $1; found = calls }
            END { if (found > 0) printf "%d", total / found; else printf "?" }'
}

printf '%-8s %14s %14s %7s\n' step instructions floor ratio
for step in ${STEPS:-export find diff import}; do
    case $step in
    export) command=exportStep floor=exportFloorStep ;;
    find) command=findStep floor=findFloorStep ;;
    diff) command=diffStep floor=diffFloorStep ;;
    import) command=importStep floor=importFloorStep ;;
    esac
    measured=$(per_call "$step/cli" "*$command(*" "$command(")
    least=$(per_call "$step/floor" "*$floor(*" "$floor(")
    ratio=$(awk -v a="$measured" -v b="$least" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }')
    printf '%-8s %14s %14s %7s\n' "$step" "$measured" "$least" "$ratio"
done
