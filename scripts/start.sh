#!/usr/bin/env bash
# Sets up, builds and starts the program in the current directory. It shares build/ with
# scripts/test.sh and scripts/bench.sh: it builds only the program and the sample family there,
# and leaves the tree's settings as they are, so that each of them finds the tree it needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" build -- mrvn mrvn_sample
exec "$root/build/mrvn" "$@"
