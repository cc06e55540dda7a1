#!/usr/bin/env bash
# Configures and builds one build tree:
#   scripts/build.sh DIR [cmake options...] [-- targets...]
# Without targets it builds them all. MRVN_JOBS sets how many jobs run at once (default: one
# for each core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
options=()
while [[ $# -gt 0 && $1 != -- ]]; do
  options+=("$1")
  shift
done
[[ $# -gt 0 ]] && shift
build=(cmake --build "$root/$dir" -j "${MRVN_JOBS:-$(nproc)}")
[[ $# -eq 0 ]] || build+=(--target "$@")
cmake -S "$root" -B "$root/$dir" -G Ninja "${options[@]}" >/dev/null
"${build[@]}"
