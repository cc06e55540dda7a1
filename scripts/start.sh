#!/usr/bin/env bash
# Sets up, builds and starts the program in the current directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" build -DBUILD_TESTING=OFF
exec "$root/build/mrvn" "$@"
