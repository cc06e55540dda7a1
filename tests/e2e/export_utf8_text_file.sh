#!/usr/bin/env bash
# MRVN_TEXT_FILES=utf8 makes the text files of the export UTF-8 with LF line ends: the list of
# people, with a name typed with a letter beyond ASCII, exported through the real terminal. A
# value that names no form is refused before the terminal is touched.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

set +e
MRVN_TEXT_FILES=latin1 setsid "$1" </dev/null >"$work/out" 2>"$work/err"
status=$?
set -e
[[ $status == 2 ]] || fail "MRVN_TEXT_FILES=latin1: exit status $status, expected 2"
[[ ! -s "$work/out" ]] || fail "MRVN_TEXT_FILES=latin1 wrote to stdout"
[[ $(wc -l <"$work/err") == 1 ]] && grep -q MRVN_TEXT_FILES "$work/err" || fail "MRVN_TEXT_FILES=latin1: $(cat "$work/err")"

export MRVN_TEXT_FILES=utf8
blanks() { printf '%*s' "$1" ''; }

to_main_menu "$1"
send n
wait_for "CREATE A NEW FILE:"
send "Zoë Jones" Enter f Enter Enter jones Enter
wait_for "Tree Mode"

send F9
wait_for "SEND TO:"
# "List of People and Descriptions" (row 5) marked; down to "Text File" (row 19), marked.
send Down Space Down Down Down Down Down Down Down Down Space Enter
wait_for "New text file for this output:"
send people Enter
wait_for "[done]"
send k Escape
wait_for "Tree Mode"

file="$work/PEOPLE.TXT"
[[ -f $file ]] || fail "no PEOPLE.TXT"
[[ $(wc -l <"$file") == 55 ]] || fail "the list is not 55 lines"
! grep -q $'\r' "$file" || fail "a CR in the UTF-8 file: $(head -3 "$file" | cat -A)"
# The empty first line, then the subject (23 characters, the ë one of them) and her description.
printf '\n%s%s%s\n' "Zoë Jones" "$(blanks $((23 - 9 + 6)))" "Subject$(blanks 16)" >"$work/expected"
cmp -s -n "$(stat -c %s "$work/expected")" "$work/expected" "$file" || fail "list lines 1-2: $(head -2 "$file" | cat -A)"

send F10
wait_for "Q = QUIT without saving"
send q
wait_for "DISCARD ALL CHANGES"
send y
wait_for "(quit)"
send x
wait_for "Done!"
send k
expect_end 0
echo "e2e export_utf8_text_file: ok"
