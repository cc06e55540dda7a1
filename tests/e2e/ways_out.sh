#!/usr/bin/env bash
# Every way out leaves the terminal as it was: Ctrl+C at the monitor question; a SIGTERM, a
# SIGHUP or a SIGQUIT while the screen is in use, after a stop and continue (SIGTSTP, SIGCONT) in
# between, which the program answers by ending itself with 128 + the signal; and a terminal that
# goes away (its pane killed), after which the program does not linger.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

# gone PID: whether the process has ended (a zombie that nobody reaps counts as ended).
gone() {
  [[ -r /proc/$1/stat ]] || return 0
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  [[ ${stat##*) } == Z* ]]
}

# to_done BINARY: from the start up to the main menu's farewell, stopped and continued once.
to_done() {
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
}

start_pane "$1"
wait_for "Are you using a COLOR monitor?  <Y/N>"
send q C-c
expect_end 130
# The program asked on the shell's line and did not take the screen over.
tmux -L "$sock" capture-pane -p -t t | head -1 | grep -qF "Are you using a COLOR monitor?" || fail "question not on the first line"

for signal in TERM HUP QUIT; do
  to_done "$1"
  kill "-$signal" "$pid"
  status=$((128 + $(kill -l "$signal")))
  expect_end "$status"
  # Ended by itself, not in the signal handler.
  [[ $(cat "$work/how") == "exit $status" ]] || fail "SIG$signal: the program ended by $(cat "$work/how")"
  echo "e2e ways_out: SIG$signal ok"
done

# The terminal goes away: the program ends of itself, soon.
to_done "$1"
tmux -L "$sock" kill-pane -t t
for _ in $(seq 100); do
  gone "$pid" && break
  sleep 0.05
done
gone "$pid" || fail "the program is still running 5 seconds after its terminal went away"
wait_file how
[[ $(cat "$work/how") == "exit 129" ]] || fail "after its terminal went away the program ended by $(cat "$work/how")"
echo "e2e ways_out: terminal gone ok"
echo "e2e ways_out: ok"
