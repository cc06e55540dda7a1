#!/usr/bin/env bash
# scripts/check_layers.sh on small trees made here: what it lets pass, what it reports, in
# which words, and its exit status.   check_layers_test.sh PATH-OF-check_layers.sh
set -euo pipefail
check=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# put TREE FILE LINE...: a file of the tree with these lines.
put() {
    local tree=$1 file=$2
    shift 2
    mkdir -p "$(dirname "$tmp/$tree/$file")"
    printf '%s\n' "$@" >"$tmp/$tree/$file"
}

# expect NAME STATUS EXPECTED-OUTPUT -- CHECK-ARGUMENTS...
expect() {
    local name=$1 want_status=$2 want=$3 status=0
    shift 4
    got=$(bash "$check" "$@" 2>&1) || status=$?
    [[ $status == "$want_status" ]] || fail "$name: exit status $status, expected $want_status; it printed:"$'\n'"$got"
    diff <(echo "$want") <(echo "$got") >&2 || fail "$name: output differs (< expected, > printed)"
}

# A tree that keeps the table: every folder includes its own and what lies below; the drivers
# and main() call upward; export and help both build on editing; a header's own folder is found
# beside it.
for f in platform/P shell/S storage/T workspace/W editing/E export/X help/H; do
    put good "$f.h" '#pragma once'
done
put good platform/P.cpp '#include "platform/P.h"' '#include <vector>'
put good shell/S.cpp '#include "S.h"' '#include "platform/P.h"'
put good shell/RunProgram.cpp '#include "shell/S.h"' '#include "workspace/W.h"' '#include "help/H.h"'
put good shell/MainMenu.cpp '#include "storage/T.h"' '#include "help/H.h"'
put good storage/T.cpp '#include "shell/S.h"' '#include "platform/P.h"'
put good workspace/W.cpp '#include "storage/T.h"' '#include "shell/S.h"'
put good workspace/RunWorkspace.cpp '#include "editing/E.h"' '#include "export/X.h"' '#include "help/H.h"'
put good editing/E.cpp '#include "workspace/W.h"' '#include "storage/T.h"'
put good export/X.cpp '#include "editing/E.h"' '#include "shell/S.h"'
put good help/H.cpp '#include "editing/E.h"' '#include "platform/P.h"'
put good main.cpp '#include "shell/RunProgram.h"' '#include "export/X.h"'
put good shell/RunProgram.h '#pragma once'
expect "a tree that keeps the table" 0 \
    'check_layers: 0 includes break the table; 0 upward includes (the drivers not counted); 0 folder circles' \
    -- "$tmp/good"

# --count lists the drivers' upward includes and the circles they close, and passes.
expect "--count on a tree that keeps the table" 0 "$(cat <<'EOF'
src/shell/MainMenu.cpp:1: shell -> storage (driver)
src/shell/MainMenu.cpp:2: shell -> help (driver)
src/shell/RunProgram.cpp:2: shell -> workspace (driver)
src/shell/RunProgram.cpp:3: shell -> help (driver)
src/workspace/RunWorkspace.cpp:1: workspace -> editing (driver)
src/workspace/RunWorkspace.cpp:2: workspace -> export (driver)
src/workspace/RunWorkspace.cpp:3: workspace -> help (driver)
circle: shell -> help -> editing -> storage -> shell
circle: shell -> storage -> shell
circle: shell -> workspace -> shell
circle: workspace -> editing -> workspace
circle: workspace -> export -> editing -> workspace
circle: workspace -> help -> editing -> workspace
check_layers: 7 upward includes (7 of them from the drivers); 6 folder circles
EOF
)" -- --count "$tmp/good"

# The same tree with the faults the check is there for.
cp -r "$tmp/good" "$tmp/bad"
put bad platform/P.cpp '#include "platform/P.h"' '#  include "../shell/S.h"'
put bad shell/RunProgram.h '#pragma once' '#include "workspace/W.h"'
put bad storage/T.cpp '#include "shell/S.h"' '#include <term.h>' '/*' '#include "editing/E.h"' '*/' \
    '#include <string>' '#include <workspace/W.h>'
put bad workspace/W.cpp '#include "storage/T.h"' '#include "editing/E.h"' '// #include "export/X.h"'
put bad export/X.cpp '#include "help/H.h"' '#include "Missing.h"'
put bad help/H.cpp '#include "editing/E.h"' '#include "main.cpp"'
put bad tools/Z.cpp '#include "shell/S.h"'
expect "a tree that breaks the table" 1 "$(cat <<'EOF'
src/export/X.cpp:1: export -> help
src/export/X.cpp:2: export -> "Missing.h" (no file under src/)
src/help/H.cpp:2: help -> main.cpp (no folder of the table)
src/platform/P.cpp:2: platform -> shell
src/shell/RunProgram.h:2: shell -> workspace
src/storage/T.cpp:2: storage -> <term.h> (ncurses belongs to platform)
src/storage/T.cpp:7: storage -> workspace
src/tools/Z.cpp: tools is no folder of the table
src/workspace/W.cpp:2: workspace -> editing
circle: platform -> shell -> platform
circle: shell -> workspace -> storage -> shell
circle: storage -> workspace -> storage
circle: workspace -> editing -> workspace
check_layers: 9 includes break the table; 4 upward includes (the drivers not counted); 4 folder circles
EOF
)" -- "$tmp/bad"

expect "a folder that is not there" 2 "check_layers: $tmp/none is not a folder" -- "$tmp/none"
echo "check_layers: ok"
