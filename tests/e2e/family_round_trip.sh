#!/usr/bin/env bash
# A family created, a mark toggled, saved and exited; reopened with "E", the mark is there.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

to_main_menu "$1"
new_family
send F8 F8
wait_for "Match-Up Mode"
wait_for "[Match-Ups]"
# The first parent marked for the category "Female".
send Down Space
send F10
wait_for "S = SAVE and EXIT"
send s
wait_for "Last file was JONES.MRV (saved)"
[[ -f "$work/JONES.MRV" ]] || fail "no family file after saving"
[[ ! -e "$work/(DELETE!.ME)" ]] || fail "the work file is left behind"

send e
wait_for "RETRIEVE AN EXISTING FILE:"
send jones Enter
wait_for "Match-Up Mode"
# Row 6 from column 30 is the first parent: in the mark colours (red, SGR 31) as saved.
row6=$(tmux -L "$sock" capture-pane -p -e -t t | sed -n 6p)
grep -Eq $'\e\\[([0-9;]*;)?31[;m]Name of Parent' <<<"$row6" || fail "the mark did not come back: $(cat -v <<<"$row6")"
quit_and_exit
echo "e2e family_round_trip: ok"
