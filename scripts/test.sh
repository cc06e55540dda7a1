#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a plain build, once more built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
jobs=$(nproc)

echo "== build"
bash "$root/scripts/build.sh" build
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== build with sanitizers"
bash "$root/scripts/build.sh" build-asan -DMRVN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
