#!/usr/bin/env bash
# The bash completion file: the command words and options that the program itself lists in its
# help (so that a command or an option added without its completion fails here), and the
# family files of the current folder, any case, also with a blank in the name.
set -euo pipefail
bin=$(realpath "$1")
completion=$(realpath "$(dirname "$0")/../../completion/mrvn")
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
touch A.MRV b.mrv "two words.Mrv" notes.txt family.json
mkdir folder.mrv.d

# completes WORD...: what the completion offers for the command line WORD... (the last one
# being completed), one per line, sorted.
completes() {
  bash -c 'source "$0"; COMP_WORDS=("${@:1}"); COMP_CWORD=$(($# - 1)); _mrvn; printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' \
    "$completion" "$@"
}
has() { grep -qxF -- "$2" <<<"$1" || fail "'$3' does not offer '$2'; it offers: $(tr '\n' ' ' <<<"$1")"; }
lacks() { ! grep -qxF -- "$2" <<<"$1" || fail "'$3' offers '$2'"; }

# The commands, as the program's help lists them.
commands=$("$bin" --help | sed -n '/^Commands:/,$p' | awk 'NR > 1 && $1 != "" { print $1 }')
[[ -n $commands ]] || fail "the help lists no command"
first=$(completes mrvn "")
for command in $commands; do has "$first" "$command" "mrvn "; done
for file in A.MRV b.mrv "two words.Mrv"; do has "$first" "$file" "mrvn "; done
for other in notes.txt family.json folder.mrv.d; do lacks "$first" "$other" "mrvn "; done
has "$(completes mrvn t)" "two words.Mrv" "mrvn t"
options=$(completes mrvn -)
for option in --help -h --version -V; do has "$options" "$option" "mrvn -"; done

# Each command's options, as its own help lists them, and its files.
for command in $commands; do
  listed=$("$bin" "$command" --help | sed -n '/^Options:/,$p' | grep -oE '(^|[ ,])--?[A-Za-z0-9][A-Za-z0-9-]*' | tr -d ' ,')
  [[ -n $listed ]] || fail "mrvn $command --help lists no option"
  offered=$(completes mrvn "$command" -)
  for option in $listed; do has "$offered" "$option" "mrvn $command -"; done
done
files=$(completes mrvn check A.MRV "")
has "$files" b.mrv "mrvn check A.MRV "
has "$files" "two words.Mrv" "mrvn check A.MRV "
lacks "$files" family.json "mrvn check A.MRV "
has "$(completes mrvn load "")" family.json "mrvn load "
lacks "$(completes mrvn load "")" A.MRV "mrvn load "
has "$(completes mrvn export "")" memos-index "mrvn export "
has "$(completes mrvn export --utf8 memo "")" A.MRV "mrvn export --utf8 memo "
has "$(completes mrvn export memo A.MRV -o "")" notes.txt "mrvn export memo A.MRV -o "
echo "e2e completion: ok"
