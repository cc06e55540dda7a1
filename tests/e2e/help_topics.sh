#!/usr/bin/env bash
# The help in the real binary: H in the main menu, a page and back; in the workspace F1 shows
# the command list, and H pressed on it opens the help menu on the topic last highlighted.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

to_main_menu "$1"

send h
wait_for "<ENTER-Get Info>"
wait_for "Examples of Memo Topics"
send Down Down Down Enter
wait_for "The TREE MODE develops a list of family members"
wait_for "Yourself/Siblings  --  Each Parent/Siblings"
send Space
wait_for "<ENTER-Get Info>"
send Escape
wait_for "X = EXIT"

send n
wait_for "CREATE A NEW FILE:"
send "Ann Jones" Enter f Enter Enter helpme Enter
wait_for "Tree Mode"
send F1
wait_for "H = More HELP"
wait_for "F4 = Delete Entry"
send h
wait_for "<ENTER-Get Info>"
# The menu opens on Tree Mode, where it was left: ENTER shows that page again.
send Enter
wait_for "The TREE MODE develops"
send Escape Escape
wait_for "Tree Mode       │"
screen=$(tmux -L "$sock" capture-pane -p -t t)
grep -qF "H = More HELP" <<<"$screen" && fail "the command list is still on the screen"
grep -qF "Name of Grandparent" <<<"$screen" || fail "the tree was not drawn again"

send F10
wait_for "Q = QUIT without saving"
send q
wait_for "DISCARD ALL CHANGES"
send y
wait_for "Last file was HELPME.MRV (quit)"
send x
wait_for "Done!"
send k
expect_end 0
echo "e2e help_topics: ok"
