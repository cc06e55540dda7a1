#!/usr/bin/env bash
# A terminal smaller than 80 x 25 is asked to grow; keys typed meanwhile are dropped; once it is
# large enough again the whole screen comes back.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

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
