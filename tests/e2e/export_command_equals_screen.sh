#!/usr/bin/env bash
# The command line's export and the screen's export to a text file give the same bytes: the
# sample family's tree chart, list of people and memos for all persons, each exported through
# the real terminal's export menu and through `mrvn export`.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

bin=$(realpath "$1")
cp "$(dirname "$bin")/SAMPLE.MRV" "$work/SAMPLE.MRV"

# mrvn SAMPLE: the family straight after the monitor question.
start_pane "$1" tmux-256color : sample
wait_for "<Y/N>"
send y
wait_for "Tree Mode"

# The tree chart (the first choice, row 4) to a text file: down to "Text File" (row 19; the
# choices are rows 4 to 11, the destinations 18 and 19), marked, sent.
send F9
wait_for "SEND TO:"
send Down Down Down Down Down Down Down Down Down Space Enter
wait_for "New text file for this output:"
send tree Enter
wait_for "[done]"
send k
# The list of people (row 5), then the memos for all persons (row 8), to text files too.
send Up Up Up Up Up Up Up Up Space Enter
wait_for "New text file for this output:"
send people Enter
wait_for "[done]"
send k
send Down Down Down Space Enter
wait_for "New text file for this output:"
send allp Enter
wait_for "[done]"
send k Escape
wait_for "Tree Mode"
send F10
wait_for "Q = QUIT without saving"
send q
wait_for "DISCARD ALL CHANGES"
send y
wait_for "Last file was SAMPLE.MRV (quit)"
send x
wait_for "Done!"
send k
expect_end 0

cd "$work"
for pair in tree:TREE.TXT people:PEOPLE.TXT memos-persons:ALLP.TXT; do
  kind=${pair%%:*} file=${pair#*:}
  [[ -s $file ]] || fail "the screen wrote no $file"
  "$bin" export "$kind" SAMPLE.MRV > "command.$kind" || fail "mrvn export $kind failed"
  if ! cmp -s "command.$kind" "$file"; then
    diff <(cat -A "$file") <(cat -A "command.$kind") | head -8 >&2
    fail "mrvn export $kind differs from the screen's $file"
  fi
done
echo "e2e export_command_equals_screen: ok"
