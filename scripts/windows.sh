#!/usr/bin/env bash
# The Windows program, cross-built on this machine with MinGW-w64 and tested under Wine:
#   scripts/windows.sh DIR           configures and builds DIR (mrvn.exe, the tests, the zip), makes
#                                    its Wine prefix and runs its tests under Wine
#   scripts/windows.sh --available   exits 0 when the cross compiler and Wine are installed
# MRVN_JOBS sets how many jobs build and test at once (default: one for each core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
wine=/usr/lib/wine/wine64

if [[ ${1:-} == --available ]]; then
  command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 && [[ -x $wine ]]
  exit
fi
[[ $# -eq 1 ]] || { echo "usage: scripts/windows.sh DIR | --available" >&2; exit 2; }
dir=$1
jobs=${MRVN_JOBS:-$(nproc)}

bash "$root/scripts/build.sh" "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DBUILD_TESTING=ON
(cd "$root/$dir" && cpack -G ZIP >/dev/null)
# The Wine prefix that the tests run in, made before they run in parallel; its start-up (Wine's
# own programs that set a new prefix up) is waited for, so that no test starts beside it.
export WINEPREFIX="$root/$dir/wine-prefix" WINEDEBUG=-all
[[ -d $WINEPREFIX ]] || "$wine" cmd /c exit >/dev/null 2>&1 || true
/usr/lib/wine/wineserver64 -w
ctest --test-dir "$root/$dir" --output-on-failure --no-tests=error -j "$jobs"
