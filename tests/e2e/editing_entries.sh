#!/usr/bin/env bash
# Persons and a category added, a person deleted and one revised through the terminal; the
# counts on the status screen; saved, reopened with "E", and everything is where it was left.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

to_main_menu "$1"
new_family
# Two brothers or sisters below the subject, then the first of them deleted: the second moves
# up into slot 2 and is revised there (typing overwrites; Home and End move to either end).
add_person Bob
add_person Cid
send Up F4
wait_for "<Y=YES> <Others=NO>"
send y
wait_for "Tree Mode"
send F3
wait_for "Revise Text"
send Dee Home B End s Enter
wait_for "Tree Mode"
[[ $(row 12) == *"Bees"* ]] || fail "slot 2 does not hold Bees: $(row 12)"
[[ $(row 13) != *"Cid"* && $(row 13) != *"Bob"* ]] || fail "slot 3 is not empty: $(row 13)"

# A second category below "Female" in Match-Up Mode.
send F8 F8
wait_for "Match-Up Mode"
send Tab F2
wait_for "Enter Text"
send Smoker Enter
wait_for "Match-Up Mode"
send F7
wait_for "Press any key to continue..."
wait_for "    8 Persons"
wait_for "    2 Match-Up Categories"
send k
wait_for "Match-Up Mode"

save_to_menu
open_jones
wait_for "Match-Up Mode"
[[ $(row 12) == *"Bees"* ]] || fail "Bees did not come back in slot 2: $(row 12)"
[[ $(row 2) == *"Smoker"* ]] || fail "the category did not come back: $(row 2)"
quit_and_exit
echo "e2e editing_entries: ok"
