#!/usr/bin/env bash
# Counts with callgrind the instructions of one step of the command line's
# work and of its floor, which the machine's load does not move as it moves
# the times: export, find, diff and import, each against its floor.
#   bench/callgrind_steps.sh [build/release/bench/fernwick_bench]
set -euo pipefail
bench=${1:-build/release/bench/fernwick_bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "${BASH_SOURCE[0]}")/callgrind_per_call.sh"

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
