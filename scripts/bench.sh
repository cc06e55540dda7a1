#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks (not part of the tests): scripts/bench.sh [options
# of Google Benchmark, e.g. --benchmark_filter=Save]. Each prints its figure against the least
# the same work needs, measured in the same run: see the README.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" build -- mrvn_bench
exec "$root/build/bench/mrvn_bench" "$@"
