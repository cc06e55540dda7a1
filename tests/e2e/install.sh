#!/usr/bin/env bash
# cmake --install puts the program, its manual page, its bash completion and the sample family
# where they belong under the prefix (the package is made from the same rules).
set -euo pipefail
bin=$(realpath "$1")
build=$(dirname "$bin")
source=$(realpath "$(dirname "$0")/../..")
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp" >/dev/null || fail "cmake --install failed"
[[ -x $tmp/bin/mrvn ]] || fail "no bin/mrvn"
# The manual page goes compressed, as Debian wants it.
cmp -s "$source/doc/mrvn.1" <(gzip -dc "$tmp/share/man/man1/mrvn.1.gz") || fail "no share/man/man1/mrvn.1.gz"
cmp -s "$source/completion/mrvn" "$tmp/share/bash-completion/completions/mrvn" || fail "no share/bash-completion/completions/mrvn"
cmp -s "$build/SAMPLE.MRV" "$tmp/share/mrvn/SAMPLE.MRV" || fail "no share/mrvn/SAMPLE.MRV"
# The installed completion is the one bash-completion would load for mrvn.
bash -c 'source "$0" && complete -p mrvn' "$tmp/share/bash-completion/completions/mrvn" | grep -q '_mrvn' || fail "the completion does not complete mrvn"
echo "e2e install: ok"
