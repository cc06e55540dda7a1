# Helpers for end-to-end tests: the program runs in a tmux pane of 80 x 25 in a fresh folder.
# The pane records the terminal modes before and after the program, and its exit status.
export TERM=${TERM:-xterm-256color}
[[ $TERM == dumb ]] && export TERM=xterm-256color
sock="mrvn-e2e-$$"
work=$(mktemp -d)
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tmux -L "$sock" capture-pane -p -t t >&2 2>/dev/null || true
  exit 1
}

# start_pane BINARY: starts the program in a new pane.
start_pane() {
  tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s t \
    "cd '$work' && stty -g > before && '$1'; echo \$? > status; stty -g > after; sleep 60"
}

send() { tmux -L "$sock" send-keys -t t "$@"; }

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
