#!/usr/bin/env bash
# Export through the real terminal: the family tree chart to a new text file, the same name
# refused the second time with the file left as it was, and the list of people to printer #1,
# which MRVN_LPT1 points at a file.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

export MRVN_LPT1="$work/printed1.out"
export MRVN_LPT2=off
blanks() { printf '%*s' "$1" ''; }
# The bytes of lines given, each with CR LF.
crlf() { local l; for l in "$@"; do printf '%s\r\n' "$l"; done; }

to_main_menu "$1"
new_family

send F9
wait_for "SEND TO:"
# Down to "Text File" (row 19), marked, and sent.
send Down Down Down Down Down Down Down Down Down Space Enter
wait_for "New text file for this output:"
send tree Enter
wait_for "[done]"
send k
[[ -f "$work/TREE.TXT" ]] || fail "no TREE.TXT"
[[ $(wc -l < "$work/TREE.TXT") == 24 ]] || fail "the chart is not 24 lines"
# The chart begins with an empty line and grandparent 28; lines 6 and 11 hold parent 10 and
# the subject on their hyphen runs.
crlf "" "$(blanks 53),--Name of Grandparent" > "$work/expected"
cmp -s -n "$(stat -c %s "$work/expected")" "$work/expected" "$work/TREE.TXT" || fail "chart lines 1-2: $(head -2 "$work/TREE.TXT" | cat -A)"
line6=$(sed -n 6p "$work/TREE.TXT")
[[ $line6 == "$(blanks 25),--Name of Parent-----------|   "$'\r' ]] || fail "chart line 6: $(cat -A <<<"$line6")"
line11=$(sed -n 11p "$work/TREE.TXT")
[[ $line11 == "Ann Jones----------------|   $(blanks 28)"$'\r' ]] || fail "chart line 11: $(cat -A <<<"$line11")"
cp "$work/TREE.TXT" "$work/tree.kept"

# The same name again: refused, and the file is as it was.
send Enter
wait_for "New text file for this output:"
send tree Enter
wait_for "This file already"
send k Escape
wait_for "SEND TO:"
cmp -s "$work/TREE.TXT" "$work/tree.kept" || fail "TREE.TXT was changed"

# Up to "Printer" (row 18), marked; up to "List of People and Descriptions" (row 5), marked.
send Up Space Up Up Up Up Up Up Up Space Enter
wait_for "Printer #1"
send Enter
wait_for "[done]"
send k Escape
wait_for "Tree Mode"
[[ -f "$work/printed1.out" ]] || fail "nothing printed"
# The readiness byte 0, then the list's empty first line and the subject with her description.
{ printf '\0'; crlf "" "Ann Jones              $(blanks 6)Subject                "; } > "$work/expected"
cmp -s -n "$(stat -c %s "$work/expected")" "$work/expected" "$work/printed1.out" || fail "printout: $(head -2 "$work/printed1.out" | cat -A)"
[[ $(wc -l < "$work/printed1.out") == 55 ]] || fail "the list is not 55 lines"

quit_and_exit
echo "e2e export_text_and_printer: ok"
