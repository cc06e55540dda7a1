#!/usr/bin/env bash
# mrvn FAMILY in a real terminal: after the monitor question the family is open at once, with no
# title screens; a family that is not there leaves the retrieve dialog with its name typed; a
# name the dialog would refuse ends with status 2 before the terminal is touched.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

# JONES, made and saved as usual.
to_main_menu "$1"
new_family
save_to_menu
send x
wait_for "Done!"
send k
expect_end 0

start_pane "$1" tmux-256color : jones
wait_for "<Y/N>"
send y
wait_for "Tree Mode"
wait_for "Ann Jones"
tmux -L "$sock" capture-pane -p -t t | grep -qF "Press any key" && fail "a title screen was shown"
quit_and_exit

start_pane "$1" tmux-256color : Smith.mrv
wait_for "<Y/N>"
send y
wait_for "Cannot find this"
send k
wait_for "RETRIEVE AN EXISTING FILE:"
wait_for "-->  Smith.mrv"
# The name can be mended in the field, as one typed there (the cursor at its start).
send End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace jones Enter
wait_for "Tree Mode"
quit_and_exit

start_pane "$1" tmux-256color : jones.txt
expect_end 2
[[ -e "$work/(DELETE!.ME)" ]] && fail "a refused name left a work file"
echo "e2e open_named_family: ok"
