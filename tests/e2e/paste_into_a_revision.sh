#!/usr/bin/env bash
# A paste while a name is revised: a name, a line break, the bytes of F4 and "y", as tmux pastes
# them between the bracketed paste marks the program asked for. They all go into the name; the
# revision is not ended, no one is deleted and no question is answered. Saved and opened again,
# the family is as the screen showed it.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

to_main_menu "$1"
new_family
add_person Bob
add_person Cid
send Up F3
wait_for "Revise Text"
tmux -L "$sock" set-buffer -b clip "$(printf 'Dee\n\033OSy')"
tmux -L "$sock" paste-buffer -p -b clip -t t
wait_for "Dee OSyBob"
tmux -L "$sock" capture-pane -p -t t | grep -qF "<Y=YES>" && fail "the paste asked a question"
send Enter
wait_for "Tree Mode"
check_family() {
  [[ $(row 12) == *"Dee OSyBob"* ]] || fail "slot 2 does not hold the pasted name: $(row 12)"
  [[ $(row 13) == *"Cid"* ]] || fail "slot 3 lost Cid: $(row 13)"
  tmux -L "$sock" capture-pane -p -t t | grep -qF "Ann Jones" || fail "the subject is gone"
}
check_family

save_to_menu
open_jones
wait_for "Tree Mode"
check_family
quit_and_exit
echo "e2e paste_into_a_revision: ok"
