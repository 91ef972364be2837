#!/usr/bin/env bash
# Counts with callgrind the instructions of one whole process of each command
# line row and of its floor, which the machine's load does not move as it
# moves the times: routes, show, find, diff, export and import, each
# fernwick-cli from its start to its exit (the dynamic linker, the C++
# runtime's start, the command line's set-up and the command), against the
# plain C program of its floor (bench/cli_floor.c) from its start to its exit.
# The benchmark program runs each row once under callgrind, which follows it
# into every process it starts; of each program's runs the fewest
# instructions are shown (the runs of one row do the same work; the program's
# first run, which may clear the bytes around an imported value, does more).
#   bench/callgrind_steps.sh [build/release/bench/fernwick_bench]
# KEEP=folder keeps callgrind's files there for callgrind_annotate.
set -euo pipefail
bench=${1:-build/release/bench/fernwick_bench}
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

# The fewest instructions of the processes of one program and command among
# callgrind's files of a row: each file names its command line ("cmd:") and
# its total. fernwick-cli's command is its first argument; the floor's, the
# name of the steps it was told ("find.told", "import-0.told").
least() { # folder program command
    awk -v program="$2" -v command="$3" '
        FNR == 1 { ours = 0 }
        /^cmd:/ {
            name = $2; sub(/.*\//, "", name)
            word = $3; sub(/.*\//, "", word); sub(/[.-].*/, "", word)
            ours = name == program && word == command
        }
        /^totals:/ && ours { if (best == "" || $2 + 0 < best + 0) best = $2 }
        END { print (best == "" ? "?" : best) }' "$1"/row.*
}

printf '%-8s %14s %14s %7s\n' command fernwick-cli floor ratio
for step in ${STEPS:-routes show find diff export import}; do
    rm -f "$work"/row.*
    # strace, which counts the import's calls, runs outside callgrind. The
    # program's exit says that the rows it was not asked for have no figures.
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --trace-children=yes \
        --trace-children-skip='*strace*' --callgrind-out-file="$work/row.%p" \
        "$bench" --quick --benchmark_min_time=0.000001 --benchmark_filter="^$step/" > /dev/null 2>&1 || true
    measured=$(least "$work" fernwick-cli "$step")
    floor=$(least "$work" fernwick_cli_floor "$step")
    ratio=$(awk -v a="$measured" -v b="$floor" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }')
    printf '%-8s %14s %14s %7s\n' "$step" "$measured" "$floor" "$ratio"
    [ -z "${KEEP:-}" ] || for file in "$work"/row.*; do mv "$file" "$work/$step.${file##*.}"; done
done
