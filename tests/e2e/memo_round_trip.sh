#!/usr/bin/env bash
# Memos through the real terminal: a two-line memo typed in the memo window and stored with
# Ctrl+End, and a memo of 16 full lines sent as one burst of keys; saved, reopened, both there.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

ctrl_end() { tmux -L "$sock" send-keys -t t -l $'\e[1;5F'; }

to_main_menu "$1"
new_family
send F8
wait_for "Memo Mode"
# ENTER on the subject makes her the memo index; the pointer goes to the topic "Birth Date".
send Enter
wait_for "∙Ann Jones"
send F5
wait_for "Memo:  Ann Jones, Birth Date"
wait_for "<F3-Edit Memo>"
send F3
wait_for "Memo  --  EDIT"
send -l "Born at home"
send Enter
send -l "in the big snow of that winter"
ctrl_end
wait_for "<F4-Delete Memo>"
send Escape
wait_for "> Born at home"

# The topic becomes the index, the pointer goes back to the subject and on to the first parent.
send Enter Right
wait_for "∙Birth Date"
send F5
wait_for "Memo:  Name of Parent, Birth Date"
send F3
wait_for "Memo  --  EDIT"
long=""
for k in $(seq 1 16); do
  line=$(printf 'Line %02d of a long memo typed without a pause ' "$k")
  while ((${#line} < 62)); do line+="$k"; done
  line=${line:0:62}
  long+=$line
  ((k < 16)) && long+=$'\r'
done
send -l "$long"
ctrl_end
wait_for "<F4-Delete Memo>"
send Escape
wait_for "> Line 01 of a long memo "

send F10
wait_for "S = SAVE and EXIT"
send s
wait_for "Last file was JONES.MRV (saved)"
LC_ALL=C grep -qaF -- $'Born at home\rin the big snow of that winter\x7f' "$work/JONES.MRV" \
  || fail "the two-line memo is not in the family file"
LC_ALL=C grep -qaF -- "$long"$'\x7f' "$work/JONES.MRV" || fail "the long memo did not land exactly in the family file"

send e
wait_for "RETRIEVE AN EXISTING FILE:"
send jones Enter
wait_for "Memo Mode"
wait_for "> Line 01 of a long memo "
send Left
wait_for "> Born at home"
send F5
wait_for "in the big snow of that winter"
send Escape
wait_for "Memo Mode"
quit_and_exit
echo "e2e memo_round_trip: ok"
