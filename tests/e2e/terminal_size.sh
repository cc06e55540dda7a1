#!/usr/bin/env bash
# A terminal smaller than 80 x 25 is asked to grow; keys typed meanwhile are dropped; once it is
# large enough again the whole screen comes back.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

# Wine's console tells the program no resize: there the window is too small from the start, the
# question is answered, the note comes and keys are dropped; the program is then ended from
# outside (nothing could make the window larger).
if [[ $1 == *.exe ]]; then
  pane_columns=70 pane_rows=20 start_pane "$1"
  wait_for "<Y/N>"
  send y
  wait_for "at least 80 x 25"
  send x k   # dropped
  sleep 0.5
  wait_for "at least 80 x 25"
  tmux -L "$sock" capture-pane -p -t t | grep -q "Press any key" && fail "a key was taken while the window was too small"
  kill -KILL "$(cat "$work/pid")"
  wait_file how
  echo "e2e terminal_size (too small from the start): ok"
  exit 0
fi

to_confirmation "$1"

tmux -L "$sock" resize-window -t t -x 70 -y 20
wait_for "at least 80 x 25"
send x   # dropped: it must not leave the confirmation box
sleep 0.3
tmux -L "$sock" resize-window -t t -x 100 -y 30
wait_for "Configured for:"
wait_for "MORVENTHALIAN"
send k
wait_for "X = EXIT"
send x
wait_for "Done!"
send k
expect_end 0
echo "e2e terminal_size: ok"
