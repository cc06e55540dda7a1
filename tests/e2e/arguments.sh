#!/usr/bin/env bash
# --help and --version (and their short forms -h and -V) answer without a terminal; an unknown
# option, an argument too many and a name that the retrieve dialog refuses are usage errors
# (status 2), told before any terminal.
set -euo pipefail
bin=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# setsid: no controlling terminal, so touching the screen would fail.
for arg in --help --version -h -V; do
  out=$(setsid "$bin" "$arg" </dev/null 2>"$tmp/err") || fail "$arg: exit status $?"
  [[ -n $out ]] || fail "$arg printed nothing"
  [[ ! -s "$tmp/err" ]] || fail "$arg wrote to stderr"
done
grep -q '^mrvn [0-9]' <<<"$(setsid "$bin" --version </dev/null)" || fail "--version shows no version"
[[ $(setsid "$bin" -h </dev/null) == "$(setsid "$bin" --help </dev/null)" ]] || fail "-h is not --help"
[[ $(setsid "$bin" -V </dev/null) == "$(setsid "$bin" --version </dev/null)" ]] || fail "-V is not --version"

for args in "-x" "-v" "-H" "-hV" "--helpme" "jones.txt" "--help extra" "-V extra"; do
  set +e
  # shellcheck disable=SC2086
  setsid "$bin" $args </dev/null >"$tmp/out" 2>"$tmp/err"
  status=$?
  set -e
  [[ $status == 2 ]] || fail "'$args': exit status $status, expected 2"
  [[ ! -s "$tmp/out" ]] || fail "'$args' wrote to stdout"
  [[ $(wc -l <"$tmp/err") == 1 ]] || fail "'$args': usage error is not one line"
  grep -q usage "$tmp/err" || fail "'$args': no usage text"
done
echo "e2e arguments: ok"
