#!/usr/bin/env bash
# Counts with callgrind the instructions of one step of the window's work and
# of its floor, which the machine's load does not move as it moves the times:
# start-up, load, save (to an archive; to a ROM with the Pokédex rebuilt), a
# typed key and the ROM's open and load, each against its floor.
#   bench/callgrind_window_steps.sh [build/release/bench/fernwick_bench]
# KEEP=folder keeps callgrind's files there for callgrind_annotate. Callgrind
# counts the program's own instructions, not the kernel's: the save's floor is
# a write and a flush, almost all of it kernel work, so its ratio here says
# nothing; its count is the window's own work around the same calls. The same
# holds for the save with the Pokédex rebuilt, whose floor is the plain write.
set -euo pipefail
bench=${1:-build/release/bench/fernwick_bench}
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

# The window's rows take their repetitions in a tenth of a second.
min_time=0.1
. "$(dirname "${BASH_SOURCE[0]}")/callgrind_per_call.sh"

printf '%-8s %14s %14s %7s\n' step instructions floor ratio
for step in ${STEPS:-startUp load save savePokedex typedKey largeRom}; do
    case $step in
    startUp) work1=startUp/frmMain floor1=startUp/floor
        command='*createAndPaintStep<fernwick::frmMain>*' floor='*createAndPaintStep<fernwick::FloorWindow>*' ;;
    load) work1=load/frmMain floor1=load/floor
        command='*loadStep(*' floor='*loadFloorStep(*' ;;
    save) work1=save/frmMain floor1=save/floor
        command='*saveStep(*' floor='*saveFloorStep(*' ;;
    savePokedex) work1=savePokedex/frmMain floor1=savePokedex/floor
        command='*saveStep(*' floor='*plainWriteStep(*' ;;
    typedKey) work1=typedKey/frmMain floor1=typedKey/floor
        command='*typeKeyStep(*' floor='*setDirectlyStep(*' ;;
    largeRom) work1=largeRom/rom floor1=largeRom/plain
        command='*openAndLoad(*' floor='*plainOpenAndLoad(*' ;;
    esac
    measured=$(per_call "$work1" "$command" "${command//\*/}")
    least=$(per_call "$floor1" "$floor" "${floor//\*/}")
    ratio=$(awk -v a="$measured" -v b="$least" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }')
    printf '%-8s %14s %14s %7s\n' "$step" "$measured" "$least" "$ratio"
done
