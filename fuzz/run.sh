#!/bin/sh
# Builds the fuzz targets with clang into build/fuzz, writes their seed corpora
# with the fixture builder, and runs each target on a fixed number of inputs
# from a fixed seed (about half a minute each), so that CI stays short.
#   fuzz/run.sh                      the counts CI uses
#   FUZZ_RUNS=5000000 fuzz/run.sh    a longer search, the same count for both
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build"

rm -rf "$build/seeds" "$build/corpus"
mkdir -p "$build/artifacts"
"$build/fuzz_seeds" "$build/seeds"

# Runs one target on a number of inputs: the corpus folder first, so that new
# inputs go there and the seeds stay as written.
#   run TARGET INPUTS SEEDS [OPTION...]
run() {
    target=$1
    runs=${FUZZ_RUNS:-$2}
    seeds=$3
    shift 3
    mkdir -p "$build/corpus/$target"
    echo "== $target: $runs inputs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/$target" -runs="$runs" -seed=1 -max_total_time=90 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$@" "$build/corpus/$target" "$seeds"
}

# A ROM input is two archives and more, so a run of it takes about twice as long.
run fuzz_NdsRom 80000 "$build/seeds/fuzz_NdsRom"
run fuzz_NdsRomReplace 200000 "$build/seeds/fuzz_NdsRomReplace"
run fuzz_Narc 150000 "$build/seeds/fuzz_Narc"
run fuzz_NarcMembers 150000 "$build/seeds/fuzz_NarcMembers"
# Each journal input writes and opens a file on the disk: fewer of them.
run fuzz_Journal 40000 "$build/seeds/fuzz_Journal"
# The patch seeds: the hand-written ones and the seed writer's large patch.
cp "$root/fuzz/patch_seeds/"* "$build/seeds/fuzz_Patch/"
run fuzz_Patch 150000 "$build/seeds/fuzz_Patch" -dict="$root/fuzz/fuzz_Patch.dict"
# The recovery file's reader, from its hand-written seeds.
mkdir -p "$build/seeds/fuzz_UnsavedRoute"
cp "$root/fuzz/unsaved_route_seeds/"* "$build/seeds/fuzz_UnsavedRoute/"
run fuzz_UnsavedRoute 150000 "$build/seeds/fuzz_UnsavedRoute"
