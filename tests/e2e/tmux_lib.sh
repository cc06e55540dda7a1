# Helpers for end-to-end tests: the program runs in a tmux pane of 80 x 25 in a fresh folder.
# The pane records the terminal modes before and after the program, its exit status, and how it
# ended: "exit N" when it returned N, "signal N" when signal N ended it.
# The program and tmux in a UTF-8 locale, whatever the caller's, so that the screen's glyphs
# are the ones the scripts look for.
export LC_ALL=C.UTF-8
export TERM=${TERM:-xterm-256color}
[[ $TERM == dumb ]] && export TERM=xterm-256color
# Each pane gets a tmux server of its own: a new server on the socket of one that is still
# shutting down could be refused.
panes=0
sock="mrvn-e2e-$$-0"
work=$(mktemp -d)
runner=$(mktemp)
cleanup() {
  for ((n = 0; n <= panes; n++)); do tmux -L "mrvn-e2e-$$-$n" kill-server 2>/dev/null || true; done
  rm -rf "$work" "$runner"
}
trap cleanup EXIT

# Runs the program as its child, in the current folder: writes the program's pid to "pid", and
# once it has ended, "exit N" or "signal N" to "how"; ends with the status a shell would give
# (128 + the signal for one that a signal ended). It outlives a hang-up of the terminal, so that
# "how" is written even when the pane is killed.
cat > "$runner" <<'PERL'
my $pid = fork() // die "fork: $!";
if ($pid == 0) {
  open(my $f, '>', 'pid') or die "pid: $!";
  print $f "$$\n";
  close $f;
  exec { $ARGV[0] } @ARGV or exit 127;
}
$SIG{HUP} = 'IGNORE';
waitpid($pid, 0);
my $s = $?;
open(my $f, '>', 'how') or die "how: $!";
print $f ($s & 127 ? "signal " . ($s & 127) : "exit " . ($s >> 8)), "\n";
close $f;
exit($s & 127 ? 128 + ($s & 127) : $s >> 8);
PERL

# The terminal types the program is tried under: tmux itself interprets the output, so these
# differ in what the program's terminfo tells it (colours, key strings, the cursor shapes).
program_terms=(tmux-256color xterm-256color xterm screen linux rxvt-unicode)

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tmux -L "$sock" capture-pane -p -t t >&2 2>/dev/null || true
  exit 1
}

# start_pane BINARY [TERM [BEFORE [ARGUMENT...]]]: starts the program in a new pane (ending any
# earlier one), with the terminal type given or tmux's own and the arguments given; BEFORE, a
# shell command, runs in the pane first (":" for none).
# The pane is 80 x 25 unless pane_columns and pane_rows say otherwise.
start_pane() {
  local bin command term=${2:-tmux-256color} before=${3:-:} args=""
  bin=$(realpath "$1")
  shift $(($# < 3 ? $# : 3))
  # A Windows program (.exe) runs through Wine, in the Wine prefix that the caller names.
  command=$(printf %q "$bin")
  pane_is_wine=
  if [[ $bin == *.exe ]]; then
    command="$(printf %q "${MRVN_WINE:-/usr/lib/wine/wine64}") $command"
    pane_is_wine=1
  fi
  [[ $# -eq 0 ]] || args=$(printf " %q" "$@")
  tmux -L "$sock" kill-server 2>/dev/null || true
  panes=$((panes + 1))
  sock="mrvn-e2e-$$-$panes"
  rm -f "$work/before" "$work/after" "$work/status" "$work/pid" "$work/how"
  tmux -L "$sock" -f /dev/null new-session -d -x "${pane_columns:-80}" -y "${pane_rows:-25}" -s t \
    "cd '$work' && $before && stty -g > before && TERM=$term perl '$runner' $command$args; s=\$?; stty -g > after; echo \$s > status; sleep 60"
}

# expect_end STATUS: waits for the program to end with STATUS and checks that the terminal's
# modes are exactly as they were before it started. The pane writes the modes after the
# program's end and only then its status, so that the modes are whole once the status is there.
expect_end() {
  wait_file status
  [[ $(cat "$work/status") == "$1" ]] || fail "exit status $(cat "$work/status"), expected $1"
  cmp -s "$work/before" "$work/after" || fail "terminal modes differ after exit: $(cat "$work/before") vs $(cat "$work/after")"
}

# Under Wine each key goes on its own, a moment after the one before: Wine's console reads keys
# that arrive in one piece as one sequence (two Escapes as Alt+Escape). Home and End go in
# xterm's forms, the only ones Wine's console reads (tmux's own, ESC [ 1 ~ and ESC [ 4 ~, reach
# the program as nothing).
send() {
  if [[ ${pane_is_wine:-} ]]; then
    local key
    for key in "$@"; do
      case $key in
        Home) tmux -L "$sock" send-keys -t t -l $'\e[H' ;;
        End) tmux -L "$sock" send-keys -t t -l $'\e[F' ;;
        *) tmux -L "$sock" send-keys -t t "$key" ;;
      esac
      sleep 0.05
    done
  else
    tmux -L "$sock" send-keys -t t "$@"
  fi
}

# wait_for TEXT: waits up to 10 seconds for TEXT to be on the screen.
wait_for() {
  for _ in $(seq 200); do
    tmux -L "$sock" capture-pane -p -t t | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $1"
}

wait_file() {
  for _ in $(seq 200); do
    [[ -s "$work/$1" ]] && return 0
    sleep 0.05
  done
  fail "timed out waiting for file $1"
}

# to_confirmation BINARY: starts the program, answers the monitor question with "y" and ends
# the title's animation, up to the box that confirms the display.
to_confirmation() {
  start_pane "$1"
  wait_for "<Y/N>"
  send y
  wait_for "Press any key..."
  send k
  wait_for "Configured for:"
}

# to_main_menu BINARY: on past the confirmation, up to the main menu.
to_main_menu() {
  to_confirmation "$1"
  send k
  wait_for "X = EXIT"
}

# row N: row N of the screen as it stands.
row() { tmux -L "$sock" capture-pane -p -t t | sed -n "$1p"; }

# add_person NAME: in Tree Mode, a person added below the pointer (F2) and named, back in Tree
# Mode.
add_person() {
  send F2
  wait_for "Enter Text"
  send "$1" Enter
  wait_for "Tree Mode"
}

# new_family: from the main menu, the family of "Ann Jones", female, no birth date, in the
# file JONES.MRV, up to its workspace.
new_family() {
  send n
  wait_for "CREATE A NEW FILE:"
  send "Ann Jones" Enter f Enter Enter jones Enter
  wait_for "Tree Mode"
}

# save_to_menu: from the workspace, save the family JONES and go back to the main menu.
save_to_menu() {
  send F10
  wait_for "S = SAVE and EXIT"
  send s
  wait_for "Last file was JONES.MRV (saved)"
}

# open_jones: from the main menu, retrieve the family JONES (up to what that shows next).
open_jones() {
  send e
  wait_for "RETRIEVE AN EXISTING FILE:"
  send jones Enter
}

# quit_and_exit: from the workspace, quit the family without saving, then EXIT; the program
# must end with status 0 and the terminal as it was.
quit_and_exit() {
  send F10
  wait_for "Q = QUIT without saving"
  send q
  wait_for "DISCARD ALL CHANGES"
  send y
  wait_for "Last file was JONES.MRV (quit)"
  send x
  wait_for "Done!"
  send k
  expect_end 0
}
