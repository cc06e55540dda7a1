#!/usr/bin/env bash
# Every way out leaves the terminal as it was: Ctrl+C at the monitor question, a SIGTERM or a
# SIGHUP while the screen is in use, and a stop and continue (SIGTSTP, SIGCONT) in between.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

start_pane "$1"
wait_for "Are you using a COLOR monitor?  <Y/N>"
send q C-c
expect_end 130
# The program asked on the shell's line and did not take the screen over.
tmux -L "$sock" capture-pane -p -t t | head -1 | grep -qF "Are you using a COLOR monitor?" || fail "question not on the first line"

for signal in TERM HUP; do
  start_pane "$1"
  wait_for "<Y/N>"
  send n
  wait_for "Press any key..."
  send k k
  wait_for "X = EXIT"
  pid=$(cat "$work/pid")
  kill -TSTP "$pid"
  sleep 0.2
  kill -CONT "$pid"
  # Back in raw mode: a key still reaches the program.
  send x
  wait_for "Done!  Press any key..."
  kill "-$signal" "$pid"
  expect_end $((128 + $(kill -l "$signal")))
  echo "e2e ways_out: SIG$signal ok"
done
echo "e2e ways_out: ok"
