#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a while, both at once:
#   scripts/fuzz.sh [seconds-per-target]      (default 20)
# Each target works on a corpus of its own in build-fuzz/fuzz-corpus, which grows from run to
# run and starts from the seeds: the sample family and new families written by mrvn_fuzz_seeds,
# and the files in fuzz/corpus/<target>. Exits non-zero on any crash, hang, leak or sanitizer
# report; the input that caused it is in build-fuzz/fuzz-artifacts, the run's log in
# build-fuzz/fuzz-logs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build="$root/build-fuzz"

CC=clang CXX=clang++ bash "$root/scripts/build.sh" build-fuzz -DMRVN_FUZZ=ON -DBUILD_TESTING=OFF

family_seeds="$build/fuzz-seeds/family_file"
rm -rf "$family_seeds"
mkdir -p "$family_seeds" "$build/fuzz-artifacts" "$build/fuzz-logs"
"$build/fuzz/mrvn_fuzz_seeds" "$family_seeds"
cp "$build/SAMPLE.MRV" "$family_seeds/"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Runs one target in the background: run TARGET SEED-FOLDER... -- LIBFUZZER-OPTIONS...
pids=()
targets=()
run() {
    local target=$1 corpus="$build/fuzz-corpus/$1" seeds=()
    shift
    while [[ $1 != -- ]]; do
        [[ -d $1 ]] && seeds+=("$1")
        shift
    done
    shift
    mkdir -p "$corpus"
    "$build/fuzz/mrvn_fuzz_$target" "$@" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-" "$corpus" "${seeds[@]}" \
        >"$build/fuzz-logs/$target.log" 2>&1 &
    pids+=($!)
    targets+=("$target")
}

# Family files beyond 16 KB hold only more memo text; the sample family is 12 KB.
run family_file "$family_seeds" "$root/fuzz/corpus/family_file" -- -max_len=16384
# Key sequences are short: a long input only repeats them.
run key_decoder "$root/fuzz/corpus/key_decoder" -- -max_len=1024

failed=0
for i in "${!pids[@]}"; do
    target=${targets[$i]}
    log="$build/fuzz-logs/$target.log"
    status=0
    wait "${pids[$i]}" || status=$?
    # A sanitizer report that did not stop the run counts as a failure all the same.
    if [[ $status -ne 0 ]] || grep -qE 'runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|FAILED:' "$log"; then
        echo "fuzz: $target FAILED (exit $status); see $log" >&2
        grep -E 'ERROR:|runtime error:|FAILED:|Test unit written' "$log" >&2 || tail -n 20 "$log" >&2
        failed=1
    else
        # The last status line: executions, coverage, corpus and speed.
        echo "fuzz: $target ok: $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
    fi
done
exit "$failed"
