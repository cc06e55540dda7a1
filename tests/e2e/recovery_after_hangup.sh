#!/usr/bin/env bash
# The terminal goes away (its tmux server killed) while a name is half typed: started again in
# the same folder, the program offers the unsaved work, recovers it with the half-typed name,
# and a save writes it into the family file.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

to_main_menu "$1"
new_family
save_to_menu
open_jones
wait_for "Tree Mode"
# Revising the subject's name: "Zed" typed over the start of "Ann Jones", no Enter.
send F3
wait_for "Revise"
send Z e d
wait_for "Zed Jones"
pid=$(cat "$work/pid")
tmux -L "$sock" kill-server
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "the program outlived its terminal"
[[ -f "$work/(RECOVR0.ME)" ]] || fail "no recovery after the hang-up"

to_main_menu "$1"
open_jones
wait_for "Unsaved work found for"
wait_for "JONES.MRV. Recover?"
send y
wait_for "Tree Mode"
wait_for "Zed Jones"
save_to_menu
grep -q "Zed Jones" "$work/JONES.MRV" || fail "the recovered name is not in the family file"
[[ ! -e "$work/(RECOVR0.ME)" ]] || fail "the recovery is left after the save"
send x
wait_for "Done!"
send k
expect_end 0
echo "e2e recovery_after_hangup: ok"
