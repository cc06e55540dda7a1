#!/usr/bin/env bash
# Checks the includes against the include table of docs/ARCHITECTURE.md, then sets up, builds
# and runs every test: once in a plain build, whose Debian package lintian then judges
# (scripts/package.sh), once more built with AddressSanitizer and UndefinedBehaviorSanitizer;
# then the Windows program, cross-built and tested under Wine (scripts/windows.sh); then, where
# clang++ links libFuzzer, a short run of the fuzz targets. Both builds have their tests switched on whatever an earlier configure left (build/
# is shared with scripts/start.sh), and a ctest run that finds no test fails.
# MRVN_JOBS sets how many jobs build and test at once (default: one for each core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

echo "== include table"
bash "$root/scripts/check_layers.sh"

bash "$root/scripts/setup.sh"
jobs=${MRVN_JOBS:-$(nproc)}

echo "== build"
bash "$root/scripts/build.sh" build -DBUILD_TESTING=ON
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure --no-tests=error -j "$jobs"

echo "== package"
bash "$root/scripts/package.sh" build

echo "== build with sanitizers"
bash "$root/scripts/build.sh" build-asan -DMRVN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON
echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure --no-tests=error -j "$jobs"

echo "== Windows program"
# Cross-built with MinGW-w64 and tested under Wine, where both are there (scripts/setup.sh
# installs them): the unit tests, then some of the end-to-end tests through wine64 in tmux.
if bash "$root/scripts/windows.sh" --available; then
  bash "$root/scripts/windows.sh" build-windows
else
  echo "Windows program skipped: no x86_64-w64-mingw32-g++-posix or no /usr/lib/wine/wine64"
fi

echo "== fuzzing"
# Optional: only where clang++ is there and links libFuzzer (scripts/setup.sh does not ask for it).
probe=$(mktemp)
if command -v clang++ >/dev/null 2>&1 &&
   echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -x c++ - -fsanitize=fuzzer,address,undefined -o "$probe" >/dev/null 2>&1; then
  rm -f "$probe"
  bash "$root/scripts/fuzz.sh" 20
else
  rm -f "$probe"
  echo "fuzzing skipped: no clang++ that links libFuzzer"
fi
