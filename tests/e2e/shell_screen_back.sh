#!/usr/bin/env bash
# The program's full screen is on the terminal's alternate screen: however it ends (EXIT, an end
# request by SIGTERM, a crash) and while it is stopped (SIGTSTP), the shell's earlier output is on
# the screen again with the monitor question's line below it; continued, the program's screen
# comes back. A terminal without an alternate screen (the Linux console's terminfo) is left
# cleared, as before.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

# What the shell showed before the program; no core file from the crash.
earlier="printf 'earlier output %s\n' one two three; ulimit -c 0"
question="   ▒▒ Are you using a COLOR monitor?  <Y/N>"

# to_menu BINARY TERM: the program started after the earlier output, up to the main menu.
to_menu() {
  start_pane "$1" "$2" "$earlier"
  wait_for "<Y/N>"
  send y
  wait_for "Press any key..."
  send k k
  wait_for "X = EXIT"
  pid=$(cat "$work/pid")
}

# shell_screen WHEN: the pane shows the earlier output, the question under it, and nothing else.
shell_screen() {
  local screen expected
  screen=$(tmux -L "$sock" capture-pane -p -t t)
  expected=$(printf 'earlier output %s\n' one two three; echo "$question")
  [[ $(sed -n 1,4p <<<"$screen") == "$expected" ]] || fail "$1: the shell's screen is not back"
  [[ -z $(sed -n '5,$p' <<<"$screen" | tr -d ' \n') ]] || fail "$1: more than the shell's screen is shown"
}

exit_from_menu() {
  send x
  wait_for "Done!  Press any key..."
  send k
  expect_end 0
}

for term in tmux-256color xterm-256color xterm screen rxvt-unicode; do
  to_menu "$1" "$term"
  exit_from_menu
  shell_screen "EXIT under TERM=$term"
done
echo "e2e shell_screen_back: EXIT ok"

to_menu "$1" tmux-256color
kill -TERM "$pid"
expect_end 143
shell_screen "SIGTERM"
echo "e2e shell_screen_back: SIGTERM ok"

# A stop needs a shell with job control, as a user has it: in a pane's own process group the
# kernel would not stop the program (nothing could continue it).
tmux -L "$sock" kill-server 2>/dev/null || true
panes=$((panes + 1))
sock="mrvn-e2e-$$-$panes"
tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s t \
  "cd '$work' && PS1='\$ ' TERM=tmux-256color bash --norc --noprofile -i"
wait_for '$'
send "clear; printf 'earlier output %s\\n' one two three; $(realpath "$1")" Enter
wait_for "<Y/N>"
send y
wait_for "Press any key..."
send k k
wait_for "X = EXIT"
# The program is the shell's child (Ctrl+Z is a key of the program's, so the stop comes by kill).
kill -TSTP "$(pgrep -P "$(tmux -L "$sock" display -p -t t '#{pane_pid}')")"
wait_for "Stopped"
shell_lines() {
  local screen
  screen=$(tmux -L "$sock" capture-pane -p -t t)
  grep -qxF "earlier output three" <<<"$screen" && grep -qxF "$question" <<<"$screen" ||
    fail "$1: the shell's screen is not back"
  ! grep -qF "X = EXIT" <<<"$screen" || fail "$1: the program's screen is still shown"
}
shell_lines "stopped"
send fg Enter
wait_for "X = EXIT"
wait_for "Select an option and press the key..."
send x
wait_for "Done!  Press any key..."
send k
wait_for "$ fg"
for _ in $(seq 100); do
  tmux -L "$sock" capture-pane -p -t t | grep -qF "Done!" || break
  sleep 0.05
done
shell_lines "EXIT after a stop"
echo "e2e shell_screen_back: SIGTSTP and fg ok"

to_menu "$1" tmux-256color
kill -SEGV "$pid"
expect_end 139
[[ $(cat "$work/how") == "signal 11" ]] || fail "SIGSEGV: the program ended by $(cat "$work/how")"
shell_screen "a crash"
echo "e2e shell_screen_back: a crash ok"

# No alternate screen: the program's last screen, blank, is what stays.
to_menu "$1" linux
exit_from_menu
[[ -z $(tmux -L "$sock" capture-pane -p -t t | tr -d ' \n') ]] || fail "TERM=linux: the screen is not left empty"
echo "e2e shell_screen_back: ok"
