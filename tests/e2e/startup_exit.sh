#!/usr/bin/env bash
# The real binary in a real terminal (tmux, 80 x 25): the monitor question, the title, the
# main menu with its status line black on cyan, EXIT with status 0 and the terminal's modes
# exactly as they were.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
for term in "${program_terms[@]}"; do
  start_pane "$1" "$term"
  wait_for "Are you using a COLOR monitor?  <Y/N>"
  send y
  wait_for "Press any key..."
  send k
  wait_for "Configured for:"
  send k
  wait_for "Select an option and press the key..."
  wait_for "X = EXIT"

  # Row 25 alone, so that its colours are told in full (not as changes from row 24's).
  status_row=$(tmux -L "$sock" capture-pane -p -e -t t -S 24 -E 24)
  grep -Eq $'\e\\[([0-9;]*;)?46[;m]' <<<"$status_row" || fail "status line is not on cyan: $(cat -v <<<"$status_row")"
  grep -Eq $'\e\\[([0-9;]*;)?30[;m]' <<<"$status_row" || fail "status line is not black: $(cat -v <<<"$status_row")"

  send x
  wait_for "Done!  Press any key..."
  send k
  expect_end 0
  echo "e2e startup_exit under TERM=$term: ok"
done
