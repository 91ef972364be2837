# The inclusive instructions of a function divided by its calls, for the
# callgrind scripts beside this one, which set $bench (the benchmark program)
# and $work (a folder for callgrind's files) and source this file. In
# callgrind_annotate's tree, each function's block lists its callers, with
# their counts of calls (commas in the thousands), above the function's own line.
# min_time, where a script sets it, is the benchmark's least time per row.
per_call() { # benchmark collect-pattern name
    local out="$work/${1//\//-}.cg"
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out" \
        --toggle-collect="$2" "$bench" --quick ${min_time:+--benchmark_min_time=$min_time} \
        --benchmark_filter="^$1(/real_time)?\$" > /dev/null 2>&1
    callgrind_annotate --tree=caller --inclusive=yes "$out" 2> /dev/null |
        awk -v name="$3" '
            /^[[:space:]]*$/ { calls = 0; next }
            / < / { if (match($0, /\([0-9,]+x\)/)) { n = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", n); calls += n }; next }
            / \* / && index($0, name) && !found { gsub(",", "", $1); total = $1; found = calls }
            END { if (found > 0) printf "%d", total / found; else printf "?" }'
}
