#!/usr/bin/env bash
# Counts with callgrind the instructions of one step of the window's work and
# of its floor, which the machine's load does not move as it moves the times:
# start-up, load, save, a typed key and the ROM's load, each against its floor.
#   bench/callgrind_window_steps.sh [build/release/bench/fernwick_bench]
# KEEP=folder keeps callgrind's files there for callgrind_annotate. Callgrind
# counts the program's own instructions, not the kernel's: the save's floor is
# a write and a flush, almost all of it kernel work, so its ratio here says
# nothing; its count is the window's own work around the same calls.
set -euo pipefail
bench=${1:-build/release/bench/fernwick_bench}
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

# The inclusive instructions of a function divided by its calls, read from
# callgrind_annotate's tree as bench/callgrind_steps.sh reads it.
per_call() { # benchmark collect-pattern name
    local out="$work/${1//\//-}.cg"
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out" \
        --toggle-collect="$2" "$bench" --quick --benchmark_min_time=0.1 --benchmark_filter="^$1(/real_time)?\$" > /dev/null 2>&1
    callgrind_annotate --tree=caller --inclusive=yes "$out" 2> /dev/null |
        awk -v name="$3" '
            /^[[:space:]]*$/ { calls = 0; next }
            / < / { if (match($0, /\([0-9,]+x\)/)) { n = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", n); calls += n }; next }
            / \* / && index($0, name) && !found { gsub(",", "", $1); total = $1; found = calls }
            END { if (found > 0) printf "%d", total / found; else printf "?" }'
}

printf '%-8s %14s %14s %7s\n' step instructions floor ratio
for step in ${STEPS:-startUp load save typedKey largeRom}; do
    case $step in
    startUp) work1=startUp/frmMain floor1=startUp/floor
        command='*createAndPaintStep<fernwick::frmMain>*' floor='*createAndPaintStep<fernwick::FloorWindow>*' ;;
    load) work1=load/frmMain floor1=load/floor
        command='*loadStep(*' floor='*loadFloorStep(*' ;;
    save) work1=save/frmMain floor1=save/floor
        command='*saveStep(*' floor='*saveFloorStep(*' ;;
    typedKey) work1=typedKey/frmMain floor1=typedKey/floor
        command='*typeKeyStep(*' floor='*setDirectlyStep(*' ;;
    largeRom) work1=largeRom/rom floor1=largeRom/archive
        command='*openAndLoad(*' floor='*openAndLoad(*' ;;
    esac
    measured=$(per_call "$work1" "$command" "${command//\*/}")
    least=$(per_call "$floor1" "$floor" "${floor//\*/}")
    ratio=$(awk -v a="$measured" -v b="$least" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }')
    printf '%-8s %14s %14s %7s\n' "$step" "$measured" "$least" "$ratio"
done
